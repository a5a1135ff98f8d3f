// What F10 asks, and what it refuses without asking: a campaign that cannot be read gives
// the reason at once; one the game wrote again while the question waited is asked about
// again, and a yes saves over exactly what was asked about. And leftovers of crashed saves
// of a process with our number, however many, never stop a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/posix/posix_files.h"
#include "savefile/codec.h"
#include "savefile/save.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ProgramHarness;

// The keys each scripted run begins with. F names the campaign F.BSG that the tests put on the
// disk, and the plus edits it, so that F10 has something to save.
constexpr const char* edit = " F{Enter}{Down}+";
// A wiped message line, as wide as the messages themselves.
const std::string blank(25, ' ');

TEST(SaveQuestions, ACampaignThatCannotBeReadIsRefusedForItsReasonWithoutTheQuestion) {
    struct Case {
        const char* what;
        // Chooses which of the two ways of making the campaign unreadable the first step uses.
        bool unreadableMode;  // else the medium fails every read
        const char* message;
    };
    const Case cases[] = {
        {"mode 200", true, "Not saved: read-only     "},
        {"a failing medium", false, "Not saved: write error   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHarness program;
        program.files.putFile("F.BSG", testing::campaignWithLeftovers());
        std::vector<std::string> lines;
        // Each step runs its action and then types its keys. The file is made unreadable just
        // before F10, the second step reads the line F10 left and types y, and the third reads
        // what the y left.
        const bool ended = program.run(
            edit, {{[&] {
                        if (c.unreadableMode) {
                            // Write permission without read: the refusal is about access, so the
                            // message is the read-only one.
                            program.files.setMode("F.BSG", 0200);
                        } else {
                            // Set only now because the load has to read the file first; failing
                            // reads from the start would leave no campaign to save.
                            program.faults.failEvery(FileOperation::read, FileFault::ioError);
                        }
                    },
                    "{F10}"},
                   {[&] { lines.push_back(program.messageLine()); }, "y"},
                   {[&] { lines.push_back(program.messageLine()); }, ""}});
        EXPECT_FALSE(ended) << "editing goes on";
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.message) << "no question before it";
        EXPECT_EQ(lines[1], c.message) << "the y answered nothing";
        // Neither a backup nor a private file was made on the way to the refusal.
        EXPECT_EQ(program.files.names(), std::vector<std::string>{"F.BSG"});
        EXPECT_EQ(program.files.bytes("F.BSG"), testing::campaignWithLeftovers());
    }
}

// The yes answers a question about one state of the file. When that state has gone by the time of
// the answer, the yes must not count for the new one, and only a second yes saves.
TEST(SaveQuestions, AGameSaveWhileTheQuestionWaitsIsAskedAboutAgainAndYesKeepsTheLastOne) {
    ProgramHarness program;
    MemoryFiles& disk = program.files;
    disk.putFile("F.BSG", testing::campaignWithLeftovers());
    // The two saves of the game differ in byte 30, changed by 0x11 in one and 0x22 in the other,
    // so the backup shows which of them was kept.
    Bytes first = testing::demoBytes();
    first[30] ^= 0x11;
    Bytes second = testing::demoBytes();
    second[30] ^= 0x22;
    std::vector<std::string> lines;
    // The game saves, then F10 asks; it saves again before the answer; the yes meets that.
    const bool ended = program.run(edit, {{[&] { disk.overwrite("F.BSG", first); }, "{F10}"},
                                          {[&] {
                                               lines.push_back(program.messageLine());
                                               // The first save overwrites the file in place and
                                               // this one puts a different file under its name, so
                                               // the test covers both ways a campaign can change.
                                               disk.putFile("NEW.TMP", second);
                                               disk.renameReplacing("NEW.TMP", "F.BSG");
                                           },
                                           "y"},
                                          {[&] { lines.push_back(program.messageLine()); }, "y"},
                                          {[&] { lines.push_back(program.messageLine()); }, ""}});
    EXPECT_FALSE(ended);
    EXPECT_EQ(lines, (std::vector<std::string>{"Changed on disk! Save?Y/N",
                                               "Changed on disk! Save?Y/N", blank}));
    // The backup's name has } for the last character of the campaign's name: CAMP1 gives CAMP},
    // and F gives } alone.
    EXPECT_EQ(disk.bytes("}.BSG"), second) << "the game's last save is the backup";
    // The image is encoded over the campaign as it was loaded, not over what the game wrote since:
    // the game's later bytes go to the backup and are not mixed in.
    EXPECT_EQ(disk.bytes("F.BSG"),
              testing::toBytes(encodeSaveGame(program.ctx.game,
                                              testing::imageOf(testing::campaignWithLeftovers()))));
    EXPECT_EQ(disk.names(), (std::vector<std::string>{"F.BSG", "}.BSG"}));
}

// The same course with a no to the repeated question: the file keeps the game's last save, and no
// backup appears.
TEST(SaveQuestions, AGameSaveWhileTheQuestionWaitsAndNoSavesNothing) {
    ProgramHarness program;
    MemoryFiles& disk = program.files;
    disk.putFile("F.BSG", testing::campaignWithLeftovers());
    Bytes first = testing::demoBytes();
    first[30] ^= 0x11;
    Bytes second = testing::demoBytes();
    second[30] ^= 0x22;
    std::vector<std::string> lines;
    // The first question is not recorded. The two lines are the question asked again after the y
    // and the line wiped by the n.
    const bool ended = program.run(edit, {{[&] { disk.overwrite("F.BSG", first); }, "{F10}"},
                                          {[&] { disk.overwrite("F.BSG", second); }, "y"},
                                          {[&] { lines.push_back(program.messageLine()); }, "n"},
                                          {[&] { lines.push_back(program.messageLine()); }, ""}});
    EXPECT_FALSE(ended);
    EXPECT_EQ(lines, (std::vector<std::string>{"Changed on disk! Save?Y/N", blank}));
    EXPECT_EQ(disk.names(), std::vector<std::string>{"F.BSG"});
    EXPECT_EQ(disk.bytes("F.BSG"), second);
}

// Process numbers are reused (across PID namespaces too): a thousand leftovers of a process
// with our number, on every route, and on a real disk.
TEST(SaveQuestions, AThousandLeftoversOfOurProcessNumberNeverStopASave) {
    // What the file system offers decides the route: the exchange if it is there, else hard links,
    // else a copy.
    struct Route {
        const char* name;
        bool exchange;
        bool links;
    };
    const Route routes[] = {
        {"exchange", true, true}, {"hard link", false, true}, {"copy", false, false}};
    for (const Route& route : routes) {
        // Three routes on two kinds of disk make six runs.
        for (const bool realDisk : {false, true}) {
            SCOPED_TRACE(std::string(route.name) + (realDisk ? ", a real disk" : ", in memory"));
            testing::TemporaryDirectory directory;
            PosixFiles posix;
            // Both programs are built in every run and the reference picks one, so the steps below
            // are the same for memory and for the real disk.
            ProgramHarness memoryProgram;
            ProgramHarness diskProgram{posix};
            ProgramHarness& program = realDisk ? diskProgram : memoryProgram;
            // Asked of the chosen program's file layer, so that the leftovers carry the number its
            // own private files would carry.
            const unsigned long ours = program.faults.processNumber();
            std::vector<std::string> leftovers;
            for (std::uint64_t number = 1; number <= 1000; ++number) {
                leftovers.push_back(privateFileName(ours, number));
            }
            const auto put = [&](const std::string& name, const Bytes& bytes) {
                if (realDisk) {
                    testing::writeDiskFile(name, bytes);
                } else {
                    program.files.putFile(name, bytes);
                }
            };
            const auto read = [&](const std::string& name) {
                // A file that is gone reads as empty bytes, which differ from the leftover's
                // three, so a removal fails the comparison as a change does.
                return realDisk ? testing::readDiskFile(name).value_or(Bytes{})
                                : program.files.bytes(name);
            };
            put("F.BSG", testing::campaignWithLeftovers());
            for (const std::string& name : leftovers) {
                put(name, Bytes{4, 5, 6});
            }
            // The routes are set through the fault layer, which both programs have in front of
            // their files; no fault is injected.
            program.faults.setExchangeSupported(route.exchange);
            program.faults.setLinksSupported(route.links);
            ASSERT_EQ(program.load("F"), OpenOutcome::loaded);
            program.ctx.game.plane.insignia = 5;
            EXPECT_EQ(program.save(), SaveResult::saved);
            EXPECT_EQ(read("}.BSG"), testing::campaignWithLeftovers());
            for (const std::string& name : leftovers) {
                // An assertion ends the test at the first damaged leftover instead of reporting up
                // to a thousand.
                ASSERT_EQ(read(name), (Bytes{4, 5, 6})) << name << " is another's";
            }
            const std::size_t names =
                realDisk ? directory.names().size() : program.files.names().size();
            // The campaign, its backup and the thousand leftovers: 1002 names.
            EXPECT_EQ(names, 2 + leftovers.size()) << "nothing of the save's own is left";
        }
    }
}

}  // namespace
}  // namespace crewdesk
