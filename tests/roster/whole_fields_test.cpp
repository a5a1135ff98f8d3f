// Every value of the roster covers its whole field: the page after drawing one record over
// another is the page of that record drawn alone, pixel for pixel, whatever the record
// before held (the widest values a file can hold included). And what a rule changes on
// another panel shows at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "roster/crew_panel.h"
#include "roster/header_panel.h"
#include "roster/layout.h"
#include "roster/mission_panel.h"
#include "roster/value_drawing.h"
#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// The page after `draw` of `over` and then of `shown`, against `draw` of `shown` alone.
template <typename Record>
void expectCovered(const std::function<void(Screen&, const Record&)>& draw, const Record& over,
                   const Record& shown, const std::string& what) {
    Screen drawnOver;
    drawLabels(drawnOver, false);
    draw(drawnOver, over);
    draw(drawnOver, shown);
    Screen drawnAlone;
    drawLabels(drawnAlone, false);
    draw(drawnAlone, shown);
    for (int row = 1; row <= textRows; ++row) {
        ASSERT_EQ(testing::rowText(drawnOver, row), testing::rowText(drawnAlone, row))
            << what << ", row " << row;
    }
    EXPECT_TRUE(drawnOver.page() == drawnAlone.page()) << what << ": the pixels differ";
}

SaveGame demoGame() {
    SaveGame game = decodeSaveGame(demoCampaignImage());
    game.fileName = "DEMO";
    return game;
}

TEST(WholeFields, HeaderValuesCoverWhatTheWidestValuesLeft) {
    SaveGame wide = demoGame();
    wide.fileName = "ABCDEFGH";
    wide.plane.status = 1;  // "Tour completed   "
    wide.plane.insignia = -32768;
    wide.plane.date = 273 + 1;  // "August 01, 44", centred the widest
    wide.plane.missionsStarted = 32767;
    wide.plane.missionsCompleted = -32768;
    wide.plane.missionsAborted = 1000;
    wide.plane.planesShotDown = -1;
    SaveGame narrow = demoGame();
    narrow.fileName = "A";
    narrow.plane.status = 9;  // no text: "?"
    narrow.plane.insignia = 3;
    narrow.plane.date = 0;
    narrow.plane.missionsStarted = 5;
    narrow.plane.missionsCompleted = 0;
    narrow.plane.missionsAborted = 7;
    narrow.plane.planesShotDown = 2;
    const std::function<void(Screen&, const SaveGame&)> draw = drawHeaderValues;
    expectCovered(draw, wide, narrow, "header");
    expectCovered(draw, narrow, wide, "header, the other way");
}

TEST(WholeFields, CrewValuesCoverWhatTheWidestValuesLeft) {
    CrewRecord wide;
    wide.position = 5;  // "Engeener - gunner     "
    wide.firstName = 200;
    wide.surname = 3;
    wide.birthYear = 255;
    wide.birthMonth = 100;
    wide.birthDay = 255;
    wide.face = 255;
    wide.cap = 255;
    wide.rankCode = 2;
    wide.missions = 100;
    wide.condition = 2;
    wide.recovery = 255;
    wide.morale = 255;
    wide.health = 100;
    wide.medical = 200;
    wide.gunnery = 101;
    wide.piloting = 150;
    wide.bombing = 255;
    wide.navigation = 100;
    wide.decorations = 127;
    CrewRecord narrow;
    narrow.position = 0;  // no text
    narrow.firstName = 1;
    narrow.surname = 99;
    narrow.birthYear = 1;
    narrow.birthMonth = 2;
    narrow.birthDay = 3;
    narrow.face = 4;
    narrow.cap = 5;
    narrow.rankCode = 77;
    narrow.missions = 5;
    narrow.condition = 9;
    narrow.recovery = 0;
    for (std::uint8_t* ability : {&narrow.morale, &narrow.health, &narrow.medical, &narrow.gunnery,
                                  &narrow.piloting, &narrow.bombing, &narrow.navigation}) {
        *ability = 0;
    }
    for (const int position : {10, 11}) {
        const std::function<void(Screen&, const CrewRecord&)> draw =
            [position](Screen& screen, const CrewRecord& member) {
                drawCrewPanel(screen, member, position, Field::position);
            };
        expectCovered(draw, wide, narrow, "crew member " + std::to_string(position));
        expectCovered(draw, narrow, wide, "crew member " + std::to_string(position) + " back");
    }
}

TEST(WholeFields, MissionValuesCoverWhatTheWidestValuesLeft) {
    MissionRecord wide;
    wide.target = 6;
    wide.date = 273 + 1;
    wide.result = 2;  // "Superficial hit"
    wide.victories = -32768;
    MissionRecord narrow;
    narrow.target = 999;
    narrow.date = 0;
    narrow.result = 9;  // no text: blanks
    narrow.victories = 3;
    const std::function<void(Screen&, const MissionRecord&)> draw = drawMissionPanel;
    expectCovered(draw, wide, narrow, "mission");
    expectCovered(draw, narrow, wide, "mission, the other way");
}

TEST(WholeFields, ABarAboveAHundredFillsItsOwnBarAndNoMore) {
    Screen full;
    percentBar(full, {20, 28}, 100);
    Screen beyond;
    percentBar(beyond, {20, 28}, 255);
    for (int y = 16 * 20 - 12; y <= 16 * 20 - 7; ++y) {
        for (int x = 256; x < 640; ++x) {
            ASSERT_EQ(beyond.pixel(x, y), full.pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(cellsAt(beyond, 20, 28, 5), "255 %");
}

// Through the keys: the examples that showed a screen other than what F10 writes.
testing::Bytes demoWith(const std::function<void(SaveGame&)>& change) {
    SaveGame game = decodeSaveGame(demoCampaignImage());
    change(game);
    return testing::fileOf(game);
}

TEST(WholeFields, WhatTheKeysChangeShowsAsItIsSaved) {
    struct Case {
        const char* what;
        std::function<void(SaveGame&)> file;
        const char* keys;
        int row;
        int column;
        const char* shown;
    };
    const Case cases[] = {
        {"missions 100, then 0 with the bound of 5",
         [](SaveGame& game) {
             game.plane.missionsStarted = 5;
             game.crew[0].missions = 100;
         },
         "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
         "{Down}+",
         17, 28, " 0   "},
        {"a result without a text after one with",
         [](SaveGame& game) {
             game.plane.missionsCompleted = 2;
             game.missionLog[0].result = 3;  // "Direct hit"
             game.missionLog[1].result = 9;
         },
         "M", 18, 52, "                            "},
        {"the status the mission's date rule sets",
         [](SaveGame& game) {
             game.plane.status = 0;
             game.plane.date = 555;
             game.missionLog[0].date = 100;
         },
         "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}+", 3, 62, "Demobilised      "},
        {"the shown mission's date the plane's date rule moves",
         [](SaveGame& game) {
             game.plane.date = 31;  // December 02, 43
             game.missionLog[0].date = 31;
         },
         "{Right}{Right}{Right}-", 15, 52, "      December 01, 43      "},
    };
    for (const Case& c : cases) {
        testing::ProgramHarness run;
        run.files.putFile("F.BSG", demoWith(c.file));
        EXPECT_FALSE(run.run(std::string(" F{Enter}") + c.keys)) << c.what;
        const std::string expected = c.shown;
        EXPECT_EQ(cellsAt(run.ctx.screen, c.row, c.column, static_cast<int>(expected.size())),
                  expected)
            << c.what;
    }
}

// The crew panel's lines cover the star cells of the parts Tab chooses; the star standing
// there is drawn again.
TEST(WholeFields, TheStarOfAPartStaysWhenItsLineIsDrawnAgain) {
    testing::ProgramHarness run;
    run.files.putFile("F.BSG", demoWith([](SaveGame& game) { game.crew[1].birthYear = 255; }));
    // To the date of birth, Tab to the month, then the next member (year 255 runs over
    // column 31) and back.
    const std::string toBirthDate =
        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
        "{Down}{Down}{Down}";
    EXPECT_FALSE(run.run(" F{Enter}" + toBirthDate + "{Tab}+P"));
    EXPECT_EQ(cellsAt(run.ctx.screen, 14, 31, 1), "*") << "the month's star stays";
    EXPECT_EQ(cellsAt(run.ctx.screen, 14, 27, 1), " ");
}

}  // namespace
}  // namespace crewdesk
