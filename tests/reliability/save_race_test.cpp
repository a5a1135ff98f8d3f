// The game saving while the editor saves: for every route of the save (exchange, hard
// link, copy, Windows' one call, the backup linked to the campaign by hand), every way the
// game writes its file (into the file, a new file renamed over it, a deletion then a new
// file) and every gap between two file operations of the editor's F10, the game's save
// lands in that gap. Afterwards the game's save is whole under the campaign's name or the
// backup's, the campaign's name holds a whole campaign, nothing of the save's own is left,
// and the player was asked `Changed on disk! Save?Y/N` whenever the editor's image took the
// place of the game's save; answered no, the game's save is under the campaign's name.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "savefile/codec.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::ProgramHarness;

constexpr const char* campaign = "F.BSG";
constexpr const char* backup = "}.BSG";
constexpr const char* question = "Changed on disk! Save?Y/N";

struct Route {
    const char* name;
    bool exchange;
    bool links;
    bool replace;       // replaceKeepingBackup, as on a Windows volume
    bool backupLinked;  // the backup's name a second name of the campaign, made by hand
};
constexpr Route routes[] = {
    {"exchange", true, true, false, false},
    {"hard link", false, true, false, false},
    {"copy", false, false, false, false},
    {"Windows' replace", false, true, true, false},
    {"backup linked by hand", false, true, false, true},
};

enum class GameWrite { intoTheFile, renamedOver, deletedThenMade };
struct Way {
    const char* name;
    GameWrite write;
};
constexpr Way ways[] = {
    {"into the file", GameWrite::intoTheFile},
    {"a new file renamed over it", GameWrite::renamedOver},
    {"deleted, then made again", GameWrite::deletedThenMade},
};

// The game, writing the campaign as it does: once whole, or in two steps for a deletion
// and the file made again (the second step at the next gap). A file made where one is
// opens it and writes into it, as fopen's "wb" does.
class Game {
  public:
    Game(GameWrite write, Bytes save) : write_(write), save_(std::move(save)) {}
    void on(MemoryFiles& disk) { disk_ = &disk; }

    // The next step of its save, if any is left.
    void step() {
        if (steps_ == 0) {
            if (write_ == GameWrite::intoTheFile) {
                writeInto();
            } else if (write_ == GameWrite::renamedOver) {
                disk_->putFile("GAME.TMP", save_);
                disk_->renameReplacing("GAME.TMP", campaign);
            } else {
                disk_->erase(campaign);
            }
        } else if (steps_ == 1 && write_ == GameWrite::deletedThenMade) {
            writeInto();
        }
        ++steps_;
    }
    bool done() const { return steps_ >= (write_ == GameWrite::deletedThenMade ? 2 : 1); }

  private:
    void writeInto() {
        if (disk_->exists(campaign)) {
            disk_->overwrite(campaign, save_);
        } else {
            disk_->putFile(campaign, save_);
        }
    }

    MemoryFiles* disk_ = nullptr;
    GameWrite write_;
    Bytes save_;
    int steps_ = 0;
};

// One race: the editor loads F, edits, and presses F10 (and y, or n, to each question);
// the game's first step comes on entering the F10's file operation number `gap`, its
// second on the next operation. What the player saw, for the checks.
struct Race {
    bool asked = false;
    bool gameLanded = false;  // the whole of the game's save came during the F10
    // The operation the game's save (its last step) came just before, and the one before.
    FileOperation landedBefore = FileOperation::resolveName;
    FileOperation landedAfter = FileOperation::resolveName;
    int operations = 0;  // the F10's file operations, answers included
    std::string message;
};

Race runRace(ProgramHarness& program, const Route& route, const Game& gameOf, int gap, bool yes) {
    MemoryFiles& disk = program.files;
    disk.putFile(campaign, testing::campaignWithLeftovers());
    if (route.backupLinked) {
        disk.linkNoReplace(campaign, backup);
    } else {
        disk.putFile(backup, Bytes{7, 7});
    }
    disk.setReplaceKeepingBackupSupported(route.replace);
    program.faults.setExchangeSupported(route.exchange);
    program.faults.setLinksSupported(route.links);

    Game game = gameOf;
    game.on(disk);
    Race result;
    int armedAt = -1;
    FileOperation previous = FileOperation::resolveName;
    program.faults.setBeforeOperation([&](FileOperation operation, int number) {
        if (armedAt >= 0 && number - armedAt >= gap && !game.done()) {
            game.step();
            result.landedBefore = operation;
            result.landedAfter = previous;
        }
        previous = operation;
    });
    int answers = 0;
    program.platform.setKeyFeed([&]() -> std::vector<Key> {
        if (armedAt < 0) {
            armedAt = program.faults.operationCount();
            return {Key::extended(keys::scanF10)};
        }
        if (program.messageLine() == question && answers++ < 4) {
            result.asked = true;
            return {Key::character(yes ? 'y' : 'n')};
        }
        return {};
    });
    EXPECT_FALSE(program.run(" F{Enter}{Down}+")) << "editing goes on";
    result.operations = program.faults.operationCount() - armedAt;
    result.gameLanded = game.done();
    result.message = program.messageLine();
    while (!game.done()) {
        game.step();  // what is left of the game's save comes after the editor's
    }
    return result;
}

TEST(SaveRace, AGameSaveLandingAnywhereInAnEditorSaveIsKeptAndAskedAbout) {
    const Bytes old = testing::campaignWithLeftovers();
    Bytes newer = testing::demoBytes();
    newer[30] ^= 0x55;  // the game's newer save: neither the old campaign nor the edit
    int races = 0;
    int asked = 0;
    int inTheWindow = 0;
    int lostInTheWindow = 0;
    for (const Route& route : routes) {
        for (const Way& way : ways) {
            const Game game(way.write, newer);
            // Gaps from the first operation of the F10 on, until one lands after the end.
            bool after = false;
            for (int gap = 1; !after; ++gap) {
                for (const bool yes : {true, false}) {
                    SCOPED_TRACE(std::string(route.name) + ", the game writing " + way.name +
                                 ", at the F10's operation " + std::to_string(gap) +
                                 (yes ? ", answered yes" : ", answered no"));
                    ProgramHarness program;
                    const Race run = runRace(program, route, game, gap, yes);
                    after = !run.gameLanded;
                    ++races;
                    asked += run.asked ? 1 : 0;
                    const MemoryFiles& disk = program.files;
                    const Bytes edited =
                        testing::toBytes(encodeSaveGame(program.ctx.game, testing::imageOf(old)));
                    ASSERT_TRUE(disk.isFile(campaign)) << "the campaign's name holds a file";
                    const Bytes& now = disk.bytes(campaign);
                    EXPECT_TRUE(now == edited || now == newer || now == old)
                        << "the campaign's name holds a whole campaign";
                    const bool gameKept =
                        now == newer || (disk.isFile(backup) && disk.bytes(backup) == newer);
                    // The one gap no order closes without an exchange: a new file renamed
                    // over the campaign between the save's last look at the name and its
                    // rename has no name nor handle left to be found through.
                    const bool openWindow = !route.exchange && !route.replace &&
                                            way.write == GameWrite::renamedOver &&
                                            run.landedAfter == FileOperation::names &&
                                            run.landedBefore == FileOperation::renameReplacing;
                    if (openWindow) {
                        ++inTheWindow;
                        lostInTheWindow += gameKept ? 0 : 1;
                    } else {
                        EXPECT_TRUE(gameKept) << "the game's save is lost";
                    }
                    if (now == edited && disk.isFile(backup) && disk.bytes(backup) == newer) {
                        EXPECT_TRUE(run.asked) << "the edits took the game's save's place unasked";
                    }
                    if (run.asked && !yes) {
                        EXPECT_EQ(now, newer) << "no saves nothing";
                    }
                    if (!run.asked) {
                        EXPECT_EQ(run.message, std::string(25, ' '));
                    }
                    for (const std::string& name : disk.names()) {
                        EXPECT_TRUE(name == campaign || name == backup) << name << " is left";
                    }
                    EXPECT_EQ(disk.openFileCount(), 1u) << "the campaign alone stays open";
                }
            }
        }
    }
    std::cout << "game saves raced against editor saves: " << races << ", asked about: " << asked
              << ", landing between the last look and the rename without an exchange: "
              << inTheWindow << " (lost: " << lostInTheWindow << ")\n";
    // Each route without an exchange has that gap once, answered yes and no.
    EXPECT_EQ(inTheWindow, 3 * 2);
}

}  // namespace
}  // namespace crewdesk
