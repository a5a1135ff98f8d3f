// The recovery of unsaved edits through whole programs run one after another on one
// machine (a directory and the user's folders shared, the first program's files closed
// as its process's end closes them): which ends leave a recovery, the question at the
// next load, what yes and no do, and that a store which cannot be written changes
// nothing else.
#include "program/recovery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "roster/layout.h"
#include "savefile/recovery_file.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;

constexpr UserFiles::Folder state = UserFiles::Folder::state;
// The campaign loaded, then the plane's status one step on: an edit.
const std::string edit = " DEMO{Enter}{Right}+";
const std::string load = " DEMO{Enter}";
const std::string demoTitle = "CREWDESK - DEMO.BSG";

// One machine: the game's folder and the user's folders, which outlive each program.
struct Machine {
    MemoryFiles disk;
    MemoryUserFiles userFiles;

    Machine() { disk.putFile("DEMO.BSG", testing::demoBytes()); }

    // A program run until its keys are used up or it ends; whatever it left open is then
    // closed, as when its process is killed or exits.
    std::unique_ptr<ProgramHarness> run(const std::string& keys) {
        auto program = std::make_unique<ProgramHarness>(disk);
        program->ctx.userFiles = &userFiles;
        program->run(keys);
        disk.closeAll();
        return program;
    }
    bool recoveryKept() const { return !userFiles.names(state).empty(); }
};

bool asked(const ProgramHarness& program) {
    return program.messageLine() == messages::recoverEdits;
}

// The page without its stars, which stand where the keys left them.
std::vector<std::string> pageWithoutStars(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 30; ++row) {
        std::string text = testing::rowText(screen, row);
        for (char& c : text) {
            c = c == '*' ? ' ' : c;
        }
        rows.push_back(text);
    }
    return rows;
}

TEST(Recovery, OnlyAnEndThatLeavesEditsUnsavedKeepsThemForTheNextLoad) {
    struct Case {
        const char* what;
        std::string keys;
        bool kept;
    };
    const Case cases[] = {
        {"keys used up after an edit (a kill)", edit, true},
        {"two edits", edit + "{Down}{Down}+", true},
        {"edited again after a save", edit + "{F10}-", true},
        {"an edit given up at the save question", edit + "{Esc}n", false},
        {"an edit given up by Escape at the save question", edit + "{Esc}{Esc}", false},
        {"an edit saved at the save question", edit + "{Esc}y", false},
        {"an edit saved", edit + "{F10}", false},
        {"an edit undone", edit + "-", false},
        {"no edit", load + "{Down}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        machine.run(c.keys);
        EXPECT_EQ(machine.recoveryKept(), c.kept);
        const auto next = machine.run(load);
        EXPECT_EQ(asked(*next), c.kept) << next->messageLine();
        EXPECT_EQ(machine.recoveryKept(), c.kept);
    }
}

// Yes: the recovered records are the edits, on every panel, marked in the title, and F10
// saves them as the first program would have.
TEST(Recovery, YesMakesTheRecoveredRecordsTheEditsAndF10SavesThem) {
    const std::string edits = edit + "{Down}{Down}+{Down}{Down}{Down}{Down}{Down}+";
    Machine machine;
    const auto first = machine.run(edits);
    ASSERT_FALSE(sameRecords(first->ctx.game, first->ctx.stored));

    const auto recovered = machine.run(load + "y");
    EXPECT_TRUE(sameRecords(recovered->ctx.game, first->ctx.game));
    EXPECT_TRUE(sameRecords(recovered->ctx.stored, first->ctx.stored));
    EXPECT_EQ(recovered->platform.titles(), std::vector<std::string>{demoTitle + " *"});
    EXPECT_EQ(recovered->messageLine(), std::string(messages::wipe));
    // Every panel shows them, as when they are loaded from disk.
    Machine loaded;
    loaded.disk.overwrite("DEMO.BSG", testing::fileOf(first->ctx.game));
    EXPECT_EQ(pageWithoutStars(recovered->ctx.screen),
              pageWithoutStars(loaded.run(load)->ctx.screen));

    Machine direct;
    direct.run(edits + "{F10}");
    const auto saved = machine.run(load + "y{F10}");
    EXPECT_EQ(machine.disk.bytes("DEMO.BSG"), direct.disk.bytes("DEMO.BSG"));
    EXPECT_EQ(saved->platform.titles(), (std::vector<std::string>{demoTitle + " *", demoTitle}));
    EXPECT_FALSE(machine.recoveryKept());
}

TEST(Recovery, NoDiscardsTheRecovery) {
    for (const char* no : {"n", "N", "{Esc}"}) {
        SCOPED_TRACE(no);
        Machine machine;
        machine.run(edit);
        const auto refused = machine.run(load + no);
        EXPECT_TRUE(sameRecords(refused->ctx.game, refused->ctx.stored));
        EXPECT_EQ(refused->platform.titles(), std::vector<std::string>{demoTitle});
        EXPECT_FALSE(machine.recoveryKept());
        EXPECT_FALSE(asked(*machine.run(load)));
    }
}

// Other keys do not answer; the question stays until one does.
TEST(Recovery, OnlyYesOrNoAnswers) {
    Machine machine;
    machine.run(edit);
    const auto waiting = machine.run(load + "x{F10}{Close}+{Enter}");
    EXPECT_TRUE(asked(*waiting));
    EXPECT_TRUE(machine.recoveryKept());
}

// The game saved the campaign after the edits were made: the question still comes (the
// edits are still the player's to take or leave), and yes takes them over the campaign as
// it now is; the recovery then says it stands on that.
TEST(Recovery, EditsOnACampaignTheGameSavedSinceAreStillOffered) {
    Machine machine;
    const auto first = machine.run(edit);
    SaveGame played = decodeSaveGame(testing::imageOf(testing::demoBytes()));
    played.plane.planesShotDown = static_cast<std::int16_t>(played.plane.planesShotDown + 3);
    machine.disk.overwrite("DEMO.BSG", testing::fileOf(played));

    EXPECT_TRUE(asked(*machine.run(load)));
    const auto recovered = machine.run(load + "y");
    EXPECT_TRUE(sameRecords(recovered->ctx.game, first->ctx.game));
    EXPECT_TRUE(sameRecords(recovered->ctx.stored, played));

    const std::vector<std::string> names = machine.userFiles.names(state);
    ASSERT_EQ(names.size(), 1u);
    RecoveryFile kept;
    ASSERT_EQ(decodeRecoveryFile(machine.userFiles.bytes(state, names[0]), kept),
              RecoveryRead::read);
    EXPECT_EQ(kept.madeOn.bytes, testing::fileOf(played));
    EXPECT_EQ(kept.campaignPath, machine.disk.fullPathOf("DEMO.BSG"));
}

// Nothing to recover: the campaign already holds the edits, or the recovery is not whole.
// It goes without a question.
TEST(Recovery, ARecoveryWithNothingToRecoverGoesSilently) {
    struct Case {
        const char* what;
        void (*spoil)(Machine&, const ProgramHarness& first);
    };
    const Case cases[] = {
        {"the campaign holds the edits",
         [](Machine& machine, const ProgramHarness& first) {
             machine.disk.overwrite("DEMO.BSG", testing::fileOf(first.ctx.game));
         }},
        {"a byte of the recovery changed",
         [](Machine& machine, const ProgramHarness&) {
             const std::string name = machine.userFiles.names(state).at(0);
             std::vector<std::uint8_t> bytes = machine.userFiles.bytes(state, name);
             bytes[bytes.size() / 2] ^= 0x40;
             machine.userFiles.put(state, name, bytes);
         }},
        {"the recovery cut short",
         [](Machine& machine, const ProgramHarness&) {
             const std::string name = machine.userFiles.names(state).at(0);
             std::vector<std::uint8_t> bytes = machine.userFiles.bytes(state, name);
             bytes.resize(bytes.size() - 1);
             machine.userFiles.put(state, name, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        const auto first = machine.run(edit);
        ASSERT_TRUE(machine.recoveryKept());
        c.spoil(machine, *first);
        const auto next = machine.run(load);
        EXPECT_FALSE(asked(*next));
        EXPECT_FALSE(machine.recoveryKept());
    }
}

// Another campaign's recovery is never offered: each is named after its own full path.
TEST(Recovery, EachCampaignHasItsOwn) {
    Machine machine;
    machine.disk.putFile("OTHER.BSG", testing::demoBytes());
    machine.run(edit);
    EXPECT_FALSE(asked(*machine.run(" OTHER{Enter}")));
    machine.disk.putFileIn("elsewhere", "DEMO.BSG", testing::demoBytes());
    machine.disk.bindDirectory("elsewhere");
    EXPECT_FALSE(asked(*machine.run(load)));
    machine.disk.bindDirectory("");
    EXPECT_TRUE(asked(*machine.run(load)));
}

// A store that cannot be written (a full disk, a folder that cannot be made) leaves the
// campaign, the page, the title and the saves as they would be, and says so once.
TEST(Recovery, AStoreThatCannotBeWrittenChangesNothingElse) {
    const std::string scripts[] = {
        edit,
        edit + "{Down}{Down}+{F10}",
        edit + "{F10}{Down}+",
        edit + "{Esc}y",
        edit + "{Esc}n",
        edit + "-",
        edit + "{Down}+{Down}+" + "{Esc}y",
    };
    for (const bool removalsFail : {false, true}) {
        for (const std::string& keys : scripts) {
            SCOPED_TRACE(keys + (removalsFail ? ", removals failing" : ", writes failing"));
            Machine working;
            const auto expected = working.run(keys);
            Machine broken;
            if (removalsFail) {
                // Written once, then never removed.
                broken.userFiles.setRemovalsFail(true);
            } else {
                broken.userFiles.setWritesFail(true);
            }
            auto program = std::make_unique<ProgramHarness>(broken.disk);
            program->ctx.userFiles = &broken.userFiles;
            int shown = 0;
            program->platform.setBeforeEachKey([&](Screen&) {
                shown += program->messageLine() == messages::recoveryNotWritten ? 1 : 0;
            });
            program->run(keys);

            EXPECT_EQ(program->ended, expected->ended);
            EXPECT_EQ(broken.disk.names(), working.disk.names());
            for (const std::string& name : working.disk.names()) {
                EXPECT_EQ(broken.disk.bytes(name), working.disk.bytes(name)) << name;
            }
            EXPECT_EQ(program->platform.titles(), expected->platform.titles());
            EXPECT_EQ(program->platform.tones().size(), expected->platform.tones().size());
            EXPECT_EQ(
                testing::rowsDifferingBesideTheMessage(program->ctx.screen, expected->ctx.screen),
                std::vector<int>{});
            if (!removalsFail) {
                EXPECT_GE(shown, 1);
                EXPECT_FALSE(broken.recoveryKept());
                EXPECT_GE(broken.userFiles.writeCount(), 1u);
            } else {
                EXPECT_EQ(shown, 0);
            }
        }
    }
}

}  // namespace
}  // namespace crewdesk
