// Pointer presses (a click or a tap) through the whole program: on the roster a press on a
// line leaves the program exactly as the arrows that lead there would; anywhere else, and
// wherever a question is asked, a name typed, the manual read or a file name typed, a press
// changes nothing and answers nothing. The title, which waits for any key, takes one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "roster/lines.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::Bytes;
using testing::ProgramHarness;

// Everything a run leaves that a player, the game or the next key could see.
struct Outcome {
    bool ended = false;
    Bytes campaign;
    std::vector<std::uint8_t> page;
    std::string message;
    Line line = Line::none;
    int birthField = 0;
    int faceCapField = 0;
    int selectedMedal = 0;
    Line partStar = Line::none;
    SaveGame game;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcomeOf(const std::string& keys) {
    ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.run(keys);
    return {run.ended,
            run.files.bytes("DEMO.BSG"),
            run.ctx.screen.page(),
            run.messageLine(),
            run.ctx.shell.currentLine,
            run.ctx.editing.birthField,
            run.ctx.editing.faceCapField,
            run.ctx.editing.selectedMedal,
            run.ctx.editing.partStar,
            run.ctx.game};
}

// A press at a cell of the table's numbering (from 1), as the pointer counts it (from 0).
std::string click(int row, int column) {
    return "{Click:" + std::to_string(row - 1) + "," + std::to_string(column - 1) + "}";
}

std::string repeated(const std::string& keys, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += keys;
    }
    return script;
}

const std::string roster = " DEMO{Enter}";

// Down from the player's name walks the lines in order: Down n times reaches line n + 1.
// A press on either corner of a line's area gives the same program, from the first line
// and from a birth date part Tab chose (which Down resets).
TEST(Pointer, APressOnALineLeavesTheProgramAsTheArrowsThatLeadThere) {
    const std::string tabbedBirthDate = repeated("{Down}", 12) + "{Tab}";
    for (const LineArea& area : lineAreas) {
        const int downs = lineNumber(area.line) - 1;
        const Outcome arrowed = outcomeOf(roster + repeated("{Down}", downs));
        EXPECT_EQ(arrowed.line, area.line);
        for (const std::string& press :
             {click(area.top, area.left), click(area.bottom, area.right)}) {
            EXPECT_TRUE(outcomeOf(roster + press) == arrowed)
                << "line " << lineNumber(area.line) << ": " << press;
        }
        if (area.line == Line::faceCap) {
            EXPECT_TRUE(outcomeOf(roster + tabbedBirthDate + click(area.top, area.left)) ==
                        outcomeOf(roster + tabbedBirthDate + "{Down}"))
                << "from the birth date's month";
        }
    }
}

TEST(Pointer, APressOnALineThenPlusChangesThatLine) {
    ProgramHarness pressed;
    pressed.files.putFile("DEMO.BSG", testing::demoBytes());
    EXPECT_FALSE(pressed.run(roster + click(21, 4) + "+"));  // on "Health"
    EXPECT_EQ(pressed.ctx.shell.currentLine, Line::health);
    EXPECT_EQ(testing::cellsAt(pressed.ctx.screen, 21, 27, 6), "* 96 %") << "95 % before";
    EXPECT_EQ(pressed.ctx.game.crew[0].health, 96);
    const Outcome result = outcomeOf(roster + click(18, 60) + "+");  // below "Result :"
    EXPECT_TRUE(result == outcomeOf(roster + repeated("{Down}", 29) + "+"));
    EXPECT_NE(result.game.missionLog[0].result,
              outcomeOf(roster + repeated("{Down}", 29)).game.missionLog[0].result);
}

// The cells of no line, in the table's numbering.
struct Cell {
    int row, column;
    const char* what;
};
constexpr Cell noLine[] = {
    {1, 1, "the top left corner"},       {2, 8, "the file name"},
    {8, 30, "the header's frame"},       {10, 10, "a blank row"},
    {11, 5, "the position's name"},      {14, 50, "the frame between the panels"},
    {16, 60, "a blank mission row"},     {26, 60, "the key hints"},
    {30, 80, "the bottom right corner"},
};

TEST(Pointer, APressOnNoLineChangesNothing) {
    for (const std::string& before : {roster, roster + repeated("{Down}", 12) + "{Tab}",
                                      roster + repeated("{Down}", 25) + "{Tab}"}) {
        const Outcome unpressed = outcomeOf(before);
        for (const Cell& cell : noLine) {
            EXPECT_TRUE(outcomeOf(before + click(cell.row, cell.column)) == unpressed)
                << cell.what << ", after " << before;
        }
    }
}

// A press on a line, where the roster would take it, and on none, wherever the program
// waits for something else: each changes nothing, and what follows does as without it.
TEST(Pointer, WhereTheRosterIsNotAskedAPressChangesAndAnswersNothing) {
    const std::string presses = click(21, 4) + click(3, 6) + click(1, 1);
    struct Case {
        const char* where;
        std::string keys;
    };
    const Case cases[] = {
        {"the save question", roster + "{Down}+{Esc}"},
        {"the save question, nothing edited", roster + "{Esc}"},
        {"the player's name", roster + "+Ab"},
        {"the player's name at its last letter", roster + "+" + repeated("a", 17)},
        {"the manual", roster + "{F1}{Down}"},
        {"the manual from the prompt", " DE{F1}"},
        {"the file-name prompt", " DE"},
        {"the file-name prompt, empty", " "},
    };
    for (const Case& c : cases) {
        const Outcome waiting = outcomeOf(c.keys);
        EXPECT_FALSE(waiting.ended) << c.where;
        EXPECT_TRUE(outcomeOf(c.keys + presses) == waiting) << c.where;
        for (const char* then : {"n", "y", "{Esc}", "X{Enter}", "MO{Enter}{Down}"}) {
            EXPECT_TRUE(outcomeOf(c.keys + presses + then) == outcomeOf(c.keys + then))
                << c.where << ", then " << then;
        }
    }
}

TEST(Pointer, TheTitleTakesAPressAsAnyKey) {
    EXPECT_TRUE(outcomeOf(click(12, 40) + "DEMO{Enter}") == outcomeOf(roster));
    EXPECT_TRUE(outcomeOf(click(1, 1) + "DEMO{Enter}") == outcomeOf(roster));
}

}  // namespace
}  // namespace crewdesk
