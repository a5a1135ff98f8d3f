// Random key sequences on random save images, with the promises of the editing rules
// checked after every key. The keys come in small chunks chosen from the program's
// state (a "+" on a name line is followed by a name and Enter, F10 after the error
// handler closed the file by the name to load again), so the runs stay on the roster.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "savefile/codec.h"
#include "support/memory_files.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/rule_promises.h"
#include "support/screen_promises.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

constexpr std::uint32_t firstSeed = 20240611;
constexpr int runCount = 1200;
constexpr int keysPerRun = 80;

struct InvariantBroken {
    std::string what;
};

// mt19937's output is the same on every platform; the distributions are not.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int count) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(count)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::mt19937 engine_;
};

std::int16_t field16(int value) {
    return static_cast<std::int16_t>(value);
}

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// Random bytes; most images then get plausible values, near and just past their ranges,
// so that the rules have something to keep consistent. Calendar days stay valid in most
// images, since a day outside the calendar stops every redraw with an internal error.
std::vector<std::uint8_t> randomImage(Dice& dice) {
    SaveImage base{};
    for (std::uint8_t& b : base) {
        b = byte(dice.below(256));
    }
    SaveGame game = decodeSaveGame(base);
    if (dice.chance(80)) {
        PlaneRecord& plane = game.plane;
        plane.status = field16(dice.between(0, 5));
        plane.insignia = field16(dice.between(0, 7));
        plane.missionsCompleted = field16(dice.between(-2, 27));
        plane.missionsAborted = field16(dice.between(0, 125));
        plane.missionsStarted = dice.chance(50)
                                    ? field16(plane.missionsCompleted + plane.missionsAborted)
                                    : field16(dice.between(-1, 150));
        plane.planesShotDown = field16(dice.between(0, 260));
        for (MissionRecord& mission : game.missionLog) {
            mission.result = field16(dice.between(0, 4));
            mission.target = field16(dice.between(0, 232));
            mission.victories = field16(dice.between(-2, 30));
        }
        for (CrewRecord& member : game.crew) {
            member.condition = byte(dice.between(0, 4));
            member.recovery = byte(dice.between(0, 21));
            member.piloting = byte(dice.between(0, 102));
            member.missions = byte(dice.between(0, 130));
            member.decorations = byte(dice.below(256));
        }
    }
    if (dice.chance(95)) {
        game.plane.date = field16(dice.between(0, 555));
        for (MissionRecord& mission : game.missionLog) {
            mission.date = field16(dice.between(0, 555));
        }
    }
    const SaveImage image = encodeSaveGame(game, base);
    return {image.begin(), image.end()};
}

class RandomSession {
  public:
    RandomSession(std::uint32_t seed) : dice_(seed) {
        files_.putFile("R.BSG", randomImage(dice_));
        send({Key::character(' '), Key::character('R'), Key::character(keys::enter)});
        platform_.setBeforeEachKey([this](Screen&) { beforeKey(); });
    }

    // Runs until the keys are used up; throws InvariantBroken.
    void run() {
        if (program_.run(std::vector<Key>{})) {
            throw InvariantBroken{"the program ended"};
        }
    }

  private:
    void send(const std::vector<Key>& keys) {
        platform_.addKeys(keys);
        sent_.insert(sent_.end(), keys.begin(), keys.end());
    }

    void fail(const std::string& what) const {
        std::ostringstream message;
        message << what << " (after key " << sent_.size() - platform_.keysLeft() << ", line "
                << lineNumber(ctx_.shell.currentLine) << ")";
        throw InvariantBroken{message.str()};
    }

    void beforeKey() {
        const std::size_t consumed = sent_.size() - platform_.keysLeft();
        if (consumed > 0 && ctx_.shell.firstDisplayDone) {
            checkState(consumed - 1);
        }
        before_ = ctx_.game;
        if (platform_.keysLeft() == 0 && consumed < keysPerRun) {
            send(nextChunk());
        }
    }

    void checkState(std::size_t lastKeyAt) const {
        if (const auto broken = testing::brokenStatePromise(ctx_.shell, ctx_.editing)) {
            fail(*broken);
        }
        // Every "+" or "-" chunk is typed on the roster, so off the two name lines the
        // rule of the line has run; on them it runs at the Enter that ends the name (a
        // "-" typed in the name is refused by the entry and changes nothing).
        const Key lastKey = sent_[lastKeyAt];
        const Line line = ctx_.shell.currentLine;
        const bool nameLine = line == Line::playerName || line == Line::planeName;
        const bool changeKey = lastKey.isCharacter(keys::plus) || lastKey.isCharacter(keys::minus);
        if ((changeKey && !nameLine) || nameEnters_.contains(lastKeyAt)) {
            if (const auto broken = testing::brokenRulePromise(ctx_.shell.currentLine, ctx_.editing,
                                                               before_, ctx_.game)) {
                fail(*broken);
            }
            if (const auto broken = testing::brokenScreenPromise(ctx_)) {
                fail(*broken);
            }
        }
    }

    std::vector<Key> nameAndEnter() {
        static constexpr char letters[] = "ABCXYZabcxyz 7-'";  // the last three are refused
        std::vector<Key> keys;
        const int count = dice_.below(20);
        for (int i = 0; i < count; ++i) {
            keys.push_back(Key::character(byte(letters[dice_.below(sizeof letters - 1)])));
        }
        if (dice_.chance(10)) {
            keys.push_back(Key::extended(keys::scanF1));
            helpMayBeOpen_ = true;
        } else {
            keys.push_back(Key::character(keys::enter));
        }
        return keys;
    }

    std::vector<Key> nextChunk() {
        if (helpMayBeOpen_) {
            helpMayBeOpen_ = false;
            if (testing::cellsAt(ctx_.screen, 2, 2, 7) == "Manual:") {
                return {Key::character(keys::escape)};
            }
        }
        const int roll = dice_.below(100);
        if (roll < 24) {
            static constexpr std::uint8_t arrows[] = {keys::scanUp, keys::scanDown, keys::scanLeft,
                                                      keys::scanRight};
            return {Key::extended(arrows[dice_.below(4)])};
        }
        if (roll < 36) {
            // A walk to any line, so that the lower lines get their share of changes.
            const int target = dice_.between(lineNumber(firstArrowLine), lineNumber(lastArrowLine));
            const int from = lineNumber(ctx_.shell.currentLine);
            const Key arrow = Key::extended(target > from ? keys::scanDown : keys::scanUp);
            return std::vector<Key>(static_cast<std::size_t>(std::abs(target - from)) + 1, arrow);
        }
        if (roll < 70) {
            std::vector<Key> keys = {Key::character(dice_.chance(50) ? keys::plus : keys::minus)};
            const Line line = ctx_.shell.currentLine;
            if (line == Line::playerName || line == Line::planeName) {
                const std::vector<Key> name = nameAndEnter();
                keys.insert(keys.end(), name.begin(), name.end());
                if (keys.back().isCharacter(keys::enter)) {
                    nameEnters_.insert(sent_.size() + keys.size() - 1);
                }
            }
            return keys;
        }
        if (roll < 80) {
            return {Key::character(keys::tab)};
        }
        if (roll < 86) {
            return {Key::character(dice_.chance(50) ? 'P' : 'p')};
        }
        if (roll < 92) {
            return {Key::character(dice_.chance(50) ? 'M' : 'm')};
        }
        if (roll < 96) {
            helpMayBeOpen_ = true;
            return {Key::extended(keys::scanF1)};
        }
        // A save; after the error handler closed the file it fails and the prompt asks
        // for the name again.
        if (ctx_.loaded.handle < 0) {
            return {Key::extended(keys::scanF10), Key::character('R'), Key::character(keys::enter)};
        }
        return {Key::extended(keys::scanF10)};
    }

    Dice dice_;
    testing::ProgramHarness program_;
    HeadlessPlatform& platform_ = program_.platform;
    MemoryFiles& files_ = program_.files;
    Context& ctx_ = program_.ctx;
    std::vector<Key> sent_;
    std::set<std::size_t> nameEnters_;  // where in sent_ an Enter ends a name's entry
    SaveGame before_;
    bool helpMayBeOpen_ = false;
};

TEST(RandomKeys, EditingRulesHoldAfterEveryKey) {
    for (int run = 0; run < runCount; ++run) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(run);
        RandomSession session(seed);
        try {
            session.run();
        } catch (const InvariantBroken& broken) {
            FAIL() << broken.what << " with seed " << seed;
        } catch (const std::exception& error) {
            FAIL() << "escaped: " << error.what() << " with seed " << seed;
        }
    }
}

}  // namespace
}  // namespace crewdesk
