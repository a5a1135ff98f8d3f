// Hostile names at the prompt and hostile save files: each gives its message or loads and
// shows, and the program keeps reading keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/layout.h"
#include "savefile/codec.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::cellsAt;
using testing::ProgramHarness;

constexpr const char* errorOpeningFile = "Error opening file       ";
constexpr const char* saveFileNotFound = "Save file not found      ";
constexpr const char* internalError = "Internal error           ";
constexpr const char* noMessage = "                         ";

struct NameCase {
    const char* what;
    const char* keys;
    const char* message;
};

TEST(HostileNames, GiveTheirMessageThePromptAgainAndTouchNothing) {
    const NameCase cases[] = {
        {"a slash", " A/B{Enter}", errorOpeningFile},
        {"a backslash", " A\\B{Enter}", errorOpeningFile},
        {"the parent directory", " ../F{Enter}", errorOpeningFile},
        {"dots, a plain name here", " ..{Enter}", saveFileNotFound},
        {"codes 128 to 255",
         " {Char:128}{Char:150}{Char:176}{Char:200}{Char:224}{Char:240}{Char:254}{Char:255}"
         "{Enter}",
         saveFileNotFound},
        {"control codes, which the field ignores",
         " {Char:1}{Char:2}{Char:7}{Char:9}{Char:10}{Char:12}{Char:28}{Char:31}{Enter}",
         saveFileNotFound},
        {"a directory", " DIR{Enter}", errorOpeningFile},
    };
    for (const NameCase& name : cases) {
        ProgramHarness run;
        run.files.putFile("F.BSG", testing::demoBytes());
        run.files.putDirectory("DIR.BSG");
        EXPECT_FALSE(run.run(name.keys)) << name.what;
        EXPECT_EQ(run.messageLine(), name.message) << name.what;
        EXPECT_TRUE(run.promptShown()) << name.what;
        EXPECT_EQ(run.files.names(), (std::vector<std::string>{"DIR.BSG", "F.BSG"})) << name.what;
        EXPECT_EQ(run.files.bytes("F.BSG"), testing::demoBytes()) << name.what;
        EXPECT_EQ(run.files.openFileCount(), 0u) << name.what;
    }
}

TEST(HostileNames, NameOfHighCodesLoadsAndSaves) {
    const std::string name = "\x80\x96\xB0\xC8\xE0\xF0\xFE\xFF";
    ProgramHarness run;
    run.files.putFile(name + ".BSG", testing::demoBytes());
    EXPECT_FALSE(
        run.run(" {Char:128}{Char:150}{Char:176}{Char:200}{Char:224}{Char:240}"
                "{Char:254}{Char:255}{Enter}{F10}"));
    EXPECT_EQ(run.messageLine(), noMessage);
    EXPECT_EQ(cellsAt(run.ctx.screen, 3, 22, 12), "Ray Whitmore");
    EXPECT_EQ(run.files.bytes(name.substr(0, 7) + "}.BSG"), testing::demoBytes());
}

// Running as root, permission checks pass; a file that cannot be opened or read is made by
// the fault injector instead.
TEST(HostileFiles, UnopenableFileGivesTheFileErrorAndUnreadableOneTheInternalError) {
    ProgramHarness unopenable;
    unopenable.files.putFile("F.BSG", testing::demoBytes());
    unopenable.faults.failEvery(FileOperation::openExisting, FileFault::ioError);
    EXPECT_FALSE(unopenable.run(" F{Enter}"));
    EXPECT_EQ(unopenable.messageLine(), errorOpeningFile);
    EXPECT_TRUE(unopenable.promptShown());

    ProgramHarness unreadable;
    unreadable.files.putFile("F.BSG", testing::demoBytes());
    unreadable.faults.failEvery(FileOperation::read, FileFault::ioError);
    EXPECT_FALSE(unreadable.run(" F{Enter}{Down}"));
    EXPECT_EQ(unreadable.messageLine(), internalError);
    EXPECT_EQ(unreadable.ctx.shell.currentLine, Line::missionsStarted) << "the key loop goes on";
    EXPECT_EQ(unreadable.files.bytes("F.BSG"), testing::demoBytes());
}

Bytes longestFile() {
    Bytes longest = testing::demoBytes();
    for (std::size_t i = longest.size(); i < 1000; ++i) {
        longest.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    return longest;
}

// Every length from 1 to 1000 bytes loads (the missing bytes read as zeros) and saves as
// exactly one image, keeping the file as it was under the backup name.
TEST(HostileFiles, EveryLengthFromOneToAThousandLoadsAndSaves) {
    const Bytes longest = longestFile();
    for (std::size_t length = 1; length <= longest.size(); ++length) {
        const Bytes file(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(length));
        ProgramHarness program;
        program.files.putFile("F.BSG", file);
        ASSERT_EQ(program.load("F"), OpenOutcome::loaded) << length;
        SaveGame expected = decodeSaveGame(testing::imageOf(file));
        expected.fileName = "F";
        ASSERT_EQ(program.ctx.game, expected) << length;
        program.save();
        const SaveImage saved = encodeSaveGame(expected, testing::imageOf(file));
        ASSERT_EQ(program.files.bytes("F.BSG"), Bytes(saved.begin(), saved.end())) << length;
        ASSERT_EQ(program.files.bytes("}.BSG"), file) << length;
    }
}

// Lengths that end in and around every part of the image show on the roster like any
// other file: no message, the star on the player name.
TEST(HostileFiles, LengthsAroundEveryRecordShowOnTheRoster) {
    const Bytes longest = longestFile();
    for (const std::size_t length :
         {1,  2,  5,   6,   22,  23,  40,  41,  42,  47,  48,  51,  52,  53,
          61, 62, 121, 122, 301, 302, 303, 327, 328, 555, 821, 822, 823, 1000}) {
        ProgramHarness run;
        run.files.putFile(
            "F.BSG", Bytes(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(length)));
        ASSERT_FALSE(run.run(" F{Enter}{F10}")) << length;
        EXPECT_EQ(run.messageLine(), noMessage) << length;
        EXPECT_EQ(cellsAt(run.ctx.screen, 3, 21, 1), "*") << length;
        EXPECT_EQ(run.files.bytes("F.BSG").size(), saveImageSize) << length;
    }
}

// The same byte in every byte field and the same word in every 16-bit field.
Bytes extremeImage(std::uint8_t byte, std::int16_t word) {
    Bytes image(saveImageSize, byte);
    const auto putWord = [&](std::size_t offset) {
        image[offset] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) & 0xFF);
        image[offset + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(word) >> 8);
    };
    for (const std::size_t offset : {0, 2, 4, 42, 44, 46, 48}) {
        putWord(offset);
    }
    for (std::size_t entry = 0; entry < missionCount; ++entry) {
        for (const std::size_t field : {0, 2, 4, 6}) {
            putWord(missionLogOffset + missionEntrySize * entry + field);
        }
    }
    for (std::size_t member = 0; member < crewCount; ++member) {
        putWord(crewOffset + crewRecordSize * member);
    }
    return image;
}

// Every key the roster acts on, on every line (a name and Enter on the two name lines), the
// arrows, both selectors run through, a save and the help; then the quit question.
std::string everyKeyOnEveryLine() {
    std::string keys = " F{Enter}";
    for (const ScreenLine& line : lineTable) {
        if (isArrowLine(line.line)) {
            const bool name = line.line == Line::playerName || line.line == Line::planeName;
            keys += name ? "+Ab{Enter}-{Enter}{Down}" : "+-{Tab}+{Tab}-{Down}";
        }
    }
    for (const ScreenLine& line : lineTable) {
        if (isArrowLine(line.line)) {
            keys += "{Right}{Left}{Up}";
        }
    }
    for (int i = 0; i < 26; ++i) {
        keys += "PMpm";
    }
    return keys + "{F10}{F1}{Down}{Esc}{Esc}n";
}

TEST(HostileFiles, FieldsAtTheirExtremesLoadEditSaveAndEnd) {
    const struct {
        const char* what;
        std::uint8_t byte;
        std::int16_t word;
        bool datesInCalendar;  // else the first display fails with the internal error
    } extremes[] = {
        {"zeros", 0, 0, true},
        {"bytes 255, words 32767", 255, 32767, false},
        {"bytes 0, words -32768", 0, -32768, false},
        {"bytes 255, words -1", 255, -1, false},
        {"bytes 128, words 25", 128, 25, true},
    };
    for (const auto& extreme : extremes) {
        ProgramHarness run;
        const Bytes original = extremeImage(extreme.byte, extreme.word);
        run.files.putFile("F.BSG", original);
        // A date outside the calendar fails the first display with the internal error;
        // the campaign stays loaded, and the save goes through all the same.
        ProgramHarness load;
        load.files.putFile("F.BSG", original);
        EXPECT_FALSE(load.run(" F{Enter}"));
        EXPECT_EQ(load.messageLine(), extreme.datesInCalendar ? noMessage : internalError)
            << extreme.what;

        run.platform.setBeforeEachKey([&](Screen&) {
            const ShellState& shell = run.ctx.shell;
            const EditingState& editing = run.ctx.editing;
            if (shell.firstDisplayDone) {
                ASSERT_TRUE(isArrowLine(shell.currentLine)) << extreme.what;
            }
            ASSERT_TRUE(editing.selectedPosition >= 0 && editing.selectedPosition <= crewCount);
            ASSERT_TRUE(editing.selectedMission >= 0 && editing.selectedMission <= missionCount);
        });
        EXPECT_TRUE(run.run(everyKeyOnEveryLine())) << extreme.what << ": the run ends";
        EXPECT_EQ(run.platform.keysLeft(), 0u) << extreme.what << ": ended by its last key";
        ASSERT_TRUE(run.files.exists("}.BSG")) << extreme.what;
        EXPECT_EQ(run.files.bytes("}.BSG"), original) << extreme.what;
        EXPECT_EQ(run.files.bytes("F.BSG").size(), saveImageSize) << extreme.what;
    }
}

}  // namespace
}  // namespace crewdesk
