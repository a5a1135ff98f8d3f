// Exact pixels of the percentage bars and the medal slots, on a demo campaign whose first
// crew members were given chosen values.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// Morale 0, health 45 and medical 100 for member 1; decorations 127, 18 and 143 for
// members 1 to 3.
testing::Bytes picturesCampaign() {
    SaveGame game = decodeSaveGame(demoCampaignImage());
    game.crew[0].morale = 0;
    game.crew[0].health = 45;
    game.crew[0].medical = 100;
    game.crew[0].decorations = 127;
    game.crew[1].decorations = 18;
    game.crew[2].decorations = 143;
    return testing::fileOf(game);
}

struct PicturesScreen : testing::ProgramHarness {
    explicit PicturesScreen(const std::string& keys) {
        files.putFile("PICS.BSG", picturesCampaign());
        EXPECT_FALSE(run(" PICS{Enter}" + keys));
    }
};

struct Bar {
    int row;
    int value;
};

// Every pixel of the bar cells (columns 33 to 46) of each row: the filled part x 261 to
// 261 + value, y - 11 to y - 8 in colour 2 inside the empty bar x 260 to 362, y - 12 to
// y - 7 in colour 8, the rest of the cells in colour 0 (y = 16 row). The first ten wrong
// pixels, described; empty when all are right.
std::string wrongBarPixels(const Screen& screen, const std::vector<Bar>& bars) {
    std::ostringstream wrong;
    int count = 0;
    for (const Bar& bar : bars) {
        const int y0 = 16 * bar.row;
        for (int y = 16 * (bar.row - 1); y < 16 * bar.row; ++y) {
            for (int x = 256; x < 368; ++x) {
                int expected = 0;
                if (x >= 261 && x <= 261 + bar.value && y >= y0 - 11 && y <= y0 - 8) {
                    expected = 2;
                } else if (x >= 260 && x <= 362 && y >= y0 - 12 && y <= y0 - 7) {
                    expected = 8;
                }
                const int got = screen.pixel(x, y);
                if (got != expected && count++ < 10) {
                    wrong << "row " << bar.row << " value " << bar.value << ": pixel (" << x << ","
                          << y << ") is " << got << ", expected " << expected << "\n";
                }
            }
        }
    }
    return wrong.str();
}

TEST(RosterPictures, PercentageBarsFillExactlyTheirValue) {
    const PicturesScreen member1("");
    const Screen& screen = member1.ctx.screen;
    EXPECT_EQ(cellsAt(screen, 20, 28, 5), "  0 %");
    EXPECT_EQ(cellsAt(screen, 21, 28, 5), " 45 %");
    EXPECT_EQ(cellsAt(screen, 22, 28, 5), "100 %");
    EXPECT_EQ(wrongBarPixels(screen, {{20, 0}, {21, 45}, {22, 100}}), "");
}

constexpr int emptySlot = -1;

// For each of the seven slots, the colour of its origin pixel (225 + 22 k, 419), where
// every medal starts drawing, and at least 150 pixels drawn in it; or a slot empty over
// its whole width. The wrong slots, described.
std::string wrongSlots(const Screen& screen, const std::vector<int>& origins) {
    std::ostringstream wrong;
    for (std::size_t k = 0; k < origins.size(); ++k) {
        const int origin = 225 + 22 * static_cast<int>(k);
        int drawn = 0;
        for (int x = origin - 5; x < std::min(origin + 17, 381); ++x) {
            for (int y = 415; y < 460; ++y) {
                drawn += screen.pixel(x, y) != 0 ? 1 : 0;
            }
        }
        if (origins[k] == emptySlot) {
            if (drawn != 0) {
                wrong << "slot " << k << ": " << drawn
                      << " pixels in a slot that should be empty\n";
            }
        } else if (screen.pixel(origin, 419) != origins[k] || drawn < 150) {
            wrong << "slot " << k << ": origin colour " << int{screen.pixel(origin, 419)} << ", "
                  << drawn << " pixels; expected " << origins[k] << "\n";
        }
    }
    return wrong.str();
}

// Purple Heart (white edge), Bronze and Silver Stars (blue stripe), Air Medal (dark blue),
// Distinguished Service Cross (red edge), Distinguished Flying Cross and Medal of Honor
// (blue); members 2 and 3 hold fewer, left-aligned without gaps.
TEST(RosterPictures, MedalsStandInTheirSlotsLeftToRight) {
    const int none = emptySlot;
    EXPECT_EQ(wrongSlots(PicturesScreen("").ctx.screen, {15, 9, 9, 1, 4, 9, 9}), "");
    EXPECT_EQ(wrongSlots(PicturesScreen("P").ctx.screen, {1, 4, none, none, none, none, none}), "");
    EXPECT_EQ(wrongSlots(PicturesScreen("PP").ctx.screen, {15, 9, 9, 1, none, none, none}), "");
}

}  // namespace
}  // namespace crewdesk
