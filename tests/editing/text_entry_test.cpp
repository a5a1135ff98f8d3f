/*
 * Checks the typing of player, plane and file names by feeding key scripts to enterText and
 * looking at what it returns and what it leaves on the screen. The filter cases call fieldAccepts
 * directly. The fixture's cases mostly go through type(), which queues the keys and answers
 * nullopt when they run out first, so that a half-typed field can be examined. Calls of type() in
 * one test share one harness, and with it the screen, the shell state and the recorded tones. The
 * last case runs the whole program and compares harnesses that were given the same keys up to the
 * Escape.
 */
#include "editing/text_entry.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/headless/key_script.h"
#include "roster/layout.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;

// The length also picks the rules: fieldAccepts gets nothing but a length and a key, so the length
// alone tells it a name from a file name.
constexpr int playerLength = 18;
constexpr int planeLength = 15;

// One entry on its own, typed from a key script. When the script runs out before
// Enter the entry is left where it stands, for the screen to be looked at.
class TextEntryTest : public ::testing::Test {
  protected:
    // Nullopt means the keys ran out, while an empty string is a real answer of the entry, so the
    // two must stay apart. Only ScriptExhausted is caught; ProgramEnd passes through to the test.
    std::optional<std::string> type(int length, int row, int column, std::string_view keys) {
        run.platform.addKeys(parseKeyScript(keys));
        try {
            return enterText(run.ctx, length, row, column);
        } catch (const ScriptExhausted&) {
            return std::nullopt;
        }
    }
    std::string message() { return cellsAt(run.ctx.screen, messageRow, messageColumn, 25); }

    testing::ProgramHarness run;
};

TEST(TextEntryFilter, NamesTakeLettersAndBlanksTheFileNameAnyPrintingCode) {
    struct Case {
        std::uint8_t code;
        bool inName;
        bool inFileName;
    };
    // Each end of both alphabets, and the codes just outside them.
    for (const Case& c : {Case{'A', true, true}, Case{'Z', true, true}, Case{'a', true, true},
                          Case{'z', true, true}, Case{'@', false, true}, Case{'[', false, true},
                          Case{'`', false, true}, Case{'{', false, true}, Case{' ', true, false},
                          Case{'7', false, true}, Case{'-', false, true}, Case{'\'', false, true},
                          Case{'!', false, true}, Case{130, false, true}, Case{255, false, true},
                          Case{31, false, false}, Case{127, false, true}}) {
        // The code is printed as an int because a std::uint8_t would be streamed as a character.
        EXPECT_EQ(fieldAccepts(playerLength, Key::character(c.code)), c.inName) << int(c.code);
        EXPECT_EQ(fieldAccepts(fileNameLength, Key::character(c.code)), c.inFileName)
            << int(c.code);
    }
    // The number of a letter does not make an extended key a letter: the kind of key is looked at
    // too.
    EXPECT_FALSE(fieldAccepts(fileNameLength, Key::extended('A')));
    EXPECT_FALSE(fieldAccepts(planeLength, Key::extended(keys::scanUp)));
}

TEST_F(TextEntryTest, NamesComeBackFilledWithZeroBytesTheFileNameAsTyped) {
    EXPECT_EQ(type(playerLength, 3, 20, "{Enter}"), std::string(18, '\0'));
    EXPECT_EQ(type(planeLength, 2, 60, "{Enter}"), std::string(15, '\0'));
    EXPECT_EQ(type(fileNameLength, 2, 20, "{Enter}"), "");
    // The five letters are followed by 13 zero bytes, which makes the full 18. The count has to be
    // given to std::string, since a literal would end at its first zero byte.
    EXPECT_EQ(type(playerLength, 3, 20, "Smith{Enter}"), "Smith" + std::string(13, '\0'));
    EXPECT_EQ(type(fileNameLength, 2, 20, "CAMP1{Enter}"), "CAMP1");
    EXPECT_EQ(run.ctx.shell.helpReturn, HelpReturn::none);
}

TEST_F(TextEntryTest, RefusedKeysAndExtendedKeysChangeNothing) {
    // The refused keys stand between a and b, so the result also shows that they leave no gap in
    // the name.
    EXPECT_EQ(type(playerLength, 3, 20, "a1-'{Char:130}{Up}{F10}b{Enter}"),
              "ab" + std::string(16, '\0'));
    // The blank goes, though a name would take it, and the digit and signs stay. Code 130 comes
    // back as the single byte 0x82.
    EXPECT_EQ(type(fileNameLength, 2, 20, "a 1-'{Char:130}{Right}{Enter}"), "a1-'\x82");
}

TEST_F(TextEntryTest, FieldShowsPlaceholdersThenTheTypedCharacters) {
    EXPECT_FALSE(type(planeLength, 2, 60, "Ab").has_value());
    const Screen& screen = run.ctx.screen;
    // An entry at column 60 has its first character in column 62. Two letters and 13 placeholders
    // fill columns 62 to 76.
    EXPECT_EQ(cellsAt(screen, 2, 62, 15), "Ab░░░░░░░░░░░░░");
    // The colour string counts from 0 and the screen's columns from 1, so index 61 is column 62.
    EXPECT_EQ(testing::rowColours(screen, 2).substr(61, 15), std::string(15, '7'));
    EXPECT_EQ(cellsAt(screen, 2, 61, 1), " ") << "the star cell is not part of the field";
    EXPECT_EQ(cellsAt(screen, 2, 77, 1), " ");
}

TEST_F(TextEntryTest, LastLetterWarningShowsOnlyWithOneCellLeft) {
    EXPECT_FALSE(type(planeLength, 2, 60, std::string(14, 'x')).has_value());
    EXPECT_EQ(message(), "Dernière lettre !        ");
    // In colour 15; the two blanks of the message read as ".".
    EXPECT_EQ(testing::rowColours(run.ctx.screen, messageRow).substr(29, 17), "ffffffff.ffffff.f");
}

TEST_F(TextEntryTest, TheFifteenthLetterWipesTheWarningAndASixteenthSoundsTheTone) {
    EXPECT_FALSE(type(planeLength, 2, 60, std::string(16, 'x')).has_value());
    EXPECT_EQ(message(), std::string(25, ' '));
    // Sixteen cells are read for a field of fifteen, to show that the refused letter was not drawn
    // behind it.
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 62, 16), std::string(15, 'x') + " ");
    // An ASSERT, because the next lines index the first tone. One tone for sixteen letters also
    // means that the warning and the last accepted letter were silent.
    ASSERT_EQ(run.platform.tones().size(), 1u);
    EXPECT_EQ(run.platform.tones()[0].frequencyHz, 8000);
    EXPECT_EQ(run.platform.tones()[0].ticks, 3);
}

TEST_F(TextEntryTest, FileNameFieldWarnsAfterTheSeventhCharacter) {
    // The field has eight cells: six characters leave two free and no warning, the seventh leaves
    // one and brings it.
    EXPECT_FALSE(type(fileNameLength, 2, 20, "ABCDEF").has_value());
    EXPECT_EQ(message(), std::string(25, ' '));
    testing::ProgramHarness seventh;
    seventh.platform.addKeys(parseKeyScript("ABCDEFG"));
    // Called without type(), so the exception itself shows that the entry was still waiting for
    // keys after the seventh character.
    EXPECT_THROW(enterText(seventh.ctx, fileNameLength, 2, 20), ScriptExhausted);
    EXPECT_EQ(cellsAt(seventh.ctx.screen, messageRow, messageColumn, 17), "Dernière lettre !");
}

TEST_F(TextEntryTest, BackspacePutsThePlaceholderBackAndStopsAtTheFirstCell) {
    EXPECT_FALSE(type(fileNameLength, 2, 20, "abc{Bksp}").has_value());
    EXPECT_EQ(cellsAt(run.ctx.screen, 2, 22, 8), "ab░░░░░░");
    testing::ProgramHarness more;
    // Four backspaces meet three characters. The last finds the field empty and must not move
    // further left, so d lands in the first cell and is the whole result.
    more.platform.addKeys(parseKeyScript("abc{Bksp}{Bksp}{Bksp}{Bksp}d{Enter}"));
    EXPECT_EQ(enterText(more.ctx, fileNameLength, 2, 20), "d");
}

TEST_F(TextEntryTest, BackspaceWipesAMessageLeftOnTheLine) {
    run.ctx.screen.setCursor(messageRow, messageColumn);
    // Padded to 25 characters, the width that message() reads back. The field is empty when
    // Backspace comes, so the wiping does not depend on a character being deleted.
    run.ctx.screen.printText("Save file not found      ", false);
    EXPECT_FALSE(type(fileNameLength, 2, 20, "{Bksp}").has_value());
    EXPECT_EQ(message(), std::string(25, ' '));
}

TEST_F(TextEntryTest, EscapeEndsTheProgramInTheFileNameAndAsksToQuitInAName) {
    EXPECT_THROW(type(fileNameLength, 2, 20, "ab{Esc}"), ProgramEnd);
    for (const int length : {playerLength, planeLength}) {
        // Reset on each pass, or the plane's check would be met by the flag the player's Escape
        // had set.
        run.ctx.shell.quitAsked = false;
        EXPECT_EQ(type(length, 3, 20, "ab{Esc}"), std::string()) << length;
        EXPECT_TRUE(run.ctx.shell.quitAsked) << length;
        EXPECT_EQ(run.ctx.shell.helpReturn, HelpReturn::none) << length;
    }
}

// Escape in a name leaves the entry with the name as it was and asks the question of the
// key loop's Escape: no ends without saving, yes saves the edits made before and ends.
TEST(TextEntryInTheProgram, EscapeInANameKeepsTheNameAndAsksTheSaveQuestion) {
    const std::string edit = " DEMO{Enter}{Down}+{Up}";
    // The reference: the same edit without the Escape, whose game the others are compared with.
    testing::ProgramHarness edited;
    edited.files.putFile("DEMO.BSG", testing::demoBytes());
    // False here, where the keys stop with the program still running; true below, where n or y
    // ends it.
    EXPECT_FALSE(edited.run(edit));
    for (const char* toName : {"", "{Right}{Up}"}) {
        const std::string escaped = edit + toName + "+ab{Esc}";
        testing::ProgramHarness asked;
        asked.files.putFile("DEMO.BSG", testing::demoBytes());
        EXPECT_FALSE(asked.run(escaped)) << toName;
        EXPECT_EQ(cellsAt(asked.ctx.screen, messageRow, messageColumn, 17), "Save ? Y/N       ");
        EXPECT_EQ(cellsAt(asked.ctx.screen, 3, 22, 12), "Ray Whitmore") << "the player kept";
        EXPECT_EQ(cellsAt(asked.ctx.screen, 2, 62, 15), "Sentimental Sue") << "the plane kept";
        // Compares the whole game, so an Escape that changed anything beyond the two names would
        // show as well.
        EXPECT_TRUE(asked.ctx.game == edited.ctx.game) << toName;

        testing::ProgramHarness no;
        no.files.putFile("DEMO.BSG", testing::demoBytes());
        EXPECT_TRUE(no.run(escaped + "n")) << toName;
        EXPECT_EQ(no.ctx.screen.palette(), standardPalette);
        EXPECT_EQ(no.files.names(), std::vector<std::string>{"DEMO.BSG"}) << "nothing saved";

        testing::ProgramHarness yes;
        yes.files.putFile("DEMO.BSG", testing::demoBytes());
        EXPECT_TRUE(yes.run(escaped + "y")) << toName;
        // The bytes from before the edit are kept under this second name, while DEMO.BSG gets the
        // edited game.
        EXPECT_EQ(yes.files.bytes("DEM}.BSG"), testing::demoBytes()) << toName;
        EXPECT_EQ(yes.files.bytes("DEMO.BSG"), testing::fileOf(edited.ctx.game)) << toName;
    }
}

}  // namespace
}  // namespace crewdesk
