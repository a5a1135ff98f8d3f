// The history of a campaign's versions kept by whole programs run one after another on
// one machine (a directory and the user's folders shared): what loads, saves and a game
// writing meanwhile add, with when and why; a history that cannot be written or read
// changes nothing else and is said once.
#include "history/keeping.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/messages.h"
#include "roster/layout.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;
using Bytes = std::vector<std::uint8_t>;

constexpr UserFiles::Folder historyFolder = UserFiles::Folder::history;
const std::string load = " DEMO{Enter}";
const std::string edit = load + "{Right}+";

// One machine: the game's folder and the user's folders, which outlive each program.
struct Machine {
    MemoryFiles disk;
    MemoryUserFiles userFiles;
    std::int64_t clock = 1'000'000;

    Machine() { disk.putFile("DEMO.BSG", testing::demoBytes()); }

    // A program run until its keys are used up or it ends, its clock a thousand seconds on
    // from the last one's; whatever it left open is then closed, as a process's end does.
    std::unique_ptr<ProgramHarness> run(const std::string& keys,
                                        std::vector<ProgramHarness::Stage> stages = {}) {
        auto program = std::make_unique<ProgramHarness>(disk);
        program->ctx.userFiles = &userFiles;
        program->platform.setClock({clock += 1000, 120});
        program->run(keys, std::move(stages));
        disk.closeAll();
        return program;
    }
    Bytes campaign() const { return disk.bytes("DEMO.BSG"); }
    CampaignHistory kept() const {
        CampaignHistory read;
        const std::string path = disk.fullPathOf("DEMO.BSG");
        const std::string name = historyFileName(path);
        if (userFiles.exists(historyFolder, name)) {
            EXPECT_TRUE(decodeHistoryFile(userFiles.bytes(historyFolder, name), path, read));
        }
        return read;
    }
};

// The demo campaign with its last byte changed (far from the plane's values the edits
// change), as a game's save would leave it.
Bytes gameSave(std::uint8_t mark) {
    Bytes bytes = testing::demoBytes();
    bytes.back() = mark;
    return bytes;
}

struct Kept {
    HistoryReason reason;
    Bytes image;
};

void expectHistory(const Machine& machine, const std::vector<Kept>& expected) {
    const CampaignHistory history = machine.kept();
    ASSERT_EQ(history.versions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(history.versions[i].reason, expected[i].reason);
        EXPECT_EQ(
            history.versions[i].image,
            (FileContents{static_cast<std::int64_t>(expected[i].image.size()), expected[i].image}));
        EXPECT_EQ(history.versions[i].seen.utcOffsetMinutes, 120);
        if (i > 0) {
            EXPECT_GT(history.versions[i].seen.secondsSinceEpoch,
                      history.versions[i - 1].seen.secondsSinceEpoch);
        }
    }
}

TEST(Keeping, LoadsAndSavesOverManySessionsBuildTheList) {
    Machine machine;
    std::vector<Kept> expected;

    // Loaded, saved twice: the load's image, then the first save's, which the second put
    // aside (the first save put aside the loaded image, kept already).
    expected.push_back({HistoryReason::loaded, machine.campaign()});
    Bytes firstSave;
    machine.run(edit + "{F10}", {{[&] { firstSave = machine.campaign(); }, "{Down}+{F10}{Esc}n"}});
    expected.push_back({HistoryReason::replaced, firstSave});
    expectHistory(machine, expected);

    // Loaded and left: the newest saved image, which nothing had kept yet; loaded again
    // unchanged, nothing new.
    expected.push_back({HistoryReason::loaded, machine.campaign()});
    machine.run(load + "{Esc}n");
    machine.run(load + "{Esc}n");
    expectHistory(machine, expected);

    // The game saved between two sessions: that image at the next load.
    machine.disk.overwrite("DEMO.BSG", gameSave(1));
    expected.push_back({HistoryReason::loaded, gameSave(1)});
    machine.run(edit + "{Esc}y");
    expectHistory(machine, expected);

    // The game saved while the editor had the campaign: what the save found is kept, also
    // when the player says no.
    expected.push_back({HistoryReason::loaded, machine.campaign()});
    expected.push_back({HistoryReason::changedOnDisk, gameSave(2)});
    machine.run(edit, {{[&] { machine.disk.overwrite("DEMO.BSG", gameSave(2)); }, "{F10}"},
                       {nullptr, "n{Esc}n"}});
    expectHistory(machine, expected);
    ASSERT_EQ(machine.campaign(), gameSave(2));

    // Loaded as kept already; a second change found during the save the player said yes
    // to is kept as well.
    machine.run(edit, {{[&] { machine.disk.overwrite("DEMO.BSG", gameSave(3)); }, "{F10}"},
                       {[&] { machine.disk.overwrite("DEMO.BSG", gameSave(4)); }, "y"},
                       {nullptr, "n{Esc}n"}});
    expected.push_back({HistoryReason::changedOnDisk, gameSave(3)});
    expected.push_back({HistoryReason::changedOnDisk, gameSave(4)});
    expectHistory(machine, expected);
    ASSERT_EQ(machine.campaign(), gameSave(4));

    // Saved over the change on yes: the image put aside is the one found, kept already.
    machine.run(edit, {{[&] { machine.disk.overwrite("DEMO.BSG", gameSave(5)); }, "{F10}y"},
                       {nullptr, "{Esc}n"}});
    expected.push_back({HistoryReason::changedOnDisk, gameSave(5)});
    expectHistory(machine, expected);
    EXPECT_NE(machine.campaign(), gameSave(5));
    EXPECT_EQ(machine.disk.bytes("DEM}.BSG"), gameSave(5));
}

// The limit holds at a load too: the oldest of a full history goes for the new version.
TEST(Keeping, AFullHistoryDropsItsOldestForANewVersion) {
    Machine machine;
    const std::string path = machine.disk.fullPathOf("DEMO.BSG");
    CampaignHistory full{path, {}};
    for (std::size_t i = 0; i < historyVersionLimit; ++i) {
        Bytes image = gameSave(static_cast<std::uint8_t>(i));
        image[image.size() - 2] = static_cast<std::uint8_t>(i >> 8);
        full.versions.push_back({{static_cast<std::int64_t>(i), 0},
                                 HistoryReason::replaced,
                                 {static_cast<std::int64_t>(image.size()), image}});
    }
    machine.userFiles.put(historyFolder, historyFileName(path), encodeHistoryFile(full));
    machine.run(load);
    const CampaignHistory kept = machine.kept();
    ASSERT_EQ(kept.versions.size(), historyVersionLimit);
    EXPECT_EQ(kept.versions.front(), full.versions[1]);
    EXPECT_EQ(kept.versions.back().image.bytes, testing::demoBytes());
    EXPECT_EQ(kept.versions.back().reason, HistoryReason::loaded);
}

// A history folder that cannot be written (a full disk), or a history file that is not
// this program's to read, leaves the campaign, the backup, the recovery, the page, the
// title and the tones as they would be, and the message line says so once.
TEST(Keeping, AHistoryThatCannotBeKeptChangesNothingElse) {
    const std::string scripts[] = {
        load,
        edit,
        edit + "{F10}",
        edit + "{F10}{Down}+{F10}",
        edit + "{Esc}y",
        edit + "{Esc}n",
        edit + "{F10}{Down}+{F1}{Esc}",
    };
    for (const bool unreadable : {false, true}) {
        for (const std::string& keys : scripts) {
            SCOPED_TRACE(keys + (unreadable ? ", a file not the program's" : ", writes failing"));
            Machine working;
            const auto expected = working.run(keys);
            Machine broken;
            const std::string name = historyFileName(broken.disk.fullPathOf("DEMO.BSG"));
            const Bytes foreign = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'};
            if (unreadable) {
                broken.userFiles.put(historyFolder, name, foreign);
            } else {
                broken.userFiles.setWritesFail(historyFolder, true);
            }
            auto program = std::make_unique<ProgramHarness>(broken.disk);
            program->ctx.userFiles = &broken.userFiles;
            program->platform.setClock({working.clock, 120});
            int shown = 0;
            bool showing = false;
            program->platform.setBeforeEachKey([&](Screen&) {
                const bool now = program->messageLine() == messages::historyNotKept;
                shown += now && !showing ? 1 : 0;
                showing = now;
            });
            program->run(keys);
            broken.disk.closeAll();

            EXPECT_EQ(program->ended, expected->ended);
            EXPECT_EQ(broken.disk.names(), working.disk.names());
            for (const std::string& file : working.disk.names()) {
                EXPECT_EQ(broken.disk.bytes(file), working.disk.bytes(file)) << file;
            }
            EXPECT_EQ(broken.userFiles.names(UserFiles::Folder::state),
                      working.userFiles.names(UserFiles::Folder::state));
            EXPECT_EQ(program->platform.titles(), expected->platform.titles());
            EXPECT_EQ(program->platform.tones().size(), expected->platform.tones().size());
            EXPECT_EQ(
                testing::rowsDifferingBesideTheMessage(program->ctx.screen, expected->ctx.screen),
                std::vector<int>{});
            EXPECT_EQ(shown, 1);
            EXPECT_FALSE(working.kept().versions.empty());
            if (unreadable) {
                EXPECT_EQ(broken.userFiles.bytes(historyFolder, name), foreign);
            } else {
                EXPECT_TRUE(broken.userFiles.names(historyFolder).empty());
            }
        }
    }
}

// A program that keeps no user files keeps no history, and says nothing of it.
TEST(Keeping, WithoutUserFilesNothingIsKeptOrSaid) {
    MemoryFiles disk;
    disk.putFile("DEMO.BSG", testing::demoBytes());
    ProgramHarness program(disk);
    program.ctx.userFiles = nullptr;
    bool said = false;
    program.platform.setBeforeEachKey(
        [&](Screen&) { said = said || program.messageLine() == messages::historyNotKept; });
    program.run(edit + "{F10}{Down}+{F10}");
    EXPECT_FALSE(said);
    EXPECT_TRUE(readHistory(program.ctx).versions.empty());
}

}  // namespace
}  // namespace crewdesk
