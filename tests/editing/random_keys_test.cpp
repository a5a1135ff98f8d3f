// Random key sequences on random save images, with the promises of the editing rules
// checked after every key and every change compared with what the rules must give
// (support/rule_model.h). The keys come in small chunks chosen from the program's state
// (a "+" on a name line is followed by a name and Enter, F10 after the error handler
// closed the file by the name to load again), so the runs stay on the roster.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "savefile/codec.h"
#include "support/memory_files.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/rule_model.h"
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

// What the runs checked, so that a run of sessions that never reach the roster, or that
// never change some line, cannot pass for a test of the rules.
struct Tally {
    int runsOnRoster = 0;
    std::array<int, lineNumber(lastArrowLine) + 1> changesCompared{};  // by line number
    int namesCompared = 0;
    int screensCompared = 0;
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
    RandomSession(std::uint32_t seed, Tally& tally) : dice_(seed), tally_(tally) {
        files_.putFile("R.BSG", randomImage(dice_));
        send({Key::character(' '), Key::character('R'), Key::character(keys::enter)});
        platform_.setBeforeEachKey([this](Screen&) { beforeKey(); });
    }

    // Runs until the keys are used up; throws InvariantBroken.
    void run() {
        if (program_.run(std::vector<Key>{})) {
            throw InvariantBroken{"the program ended"};
        }
        if (ctx_.shell.firstDisplayDone) {
            ++tally_.runsOnRoster;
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

    void checkState(std::size_t lastKeyAt) {
        if (const auto broken = testing::brokenStatePromise(ctx_.shell, ctx_.editing)) {
            fail(*broken);
        }
        // Every "+" or "-" chunk is typed on the roster, so off the two name lines the
        // rule of the line has run; on them it runs at the Enter that ends the name (a
        // "-" typed in the name is refused by the entry and changes nothing), and an entry
        // left for the manual keeps the name.
        const Key lastKey = sent_[lastKeyAt];
        const Line line = ctx_.shell.currentLine;
        const bool nameLine = line == Line::playerName || line == Line::planeName;
        const bool changeKey = lastKey.isCharacter(keys::plus) || lastKey.isCharacter(keys::minus);
        const auto name = names_.find(lastKeyAt);
        if (!(changeKey && !nameLine) && name == names_.end()) {
            return;
        }
        const bool ruleRan = name == names_.end() || name->second.ended;
        if (const auto broken = testing::brokenRulePromise(ctx_.shell.currentLine, ctx_.editing,
                                                           before_, ctx_.game);
            broken && ruleRan) {
            fail(*broken);
        }
        const testing::ScreenCheck screen = testing::checkScreenPromise(ctx_);
        if (screen.broken) {
            fail(*screen.broken);
        }
        tally_.screensCompared += screen.compared ? 1 : 0;
        SaveGame expected = before_;
        if (name == names_.end()) {
            const int step = lastKey.isCharacter(keys::plus) ? 1 : -1;
            expected = testing::expectedAfterStep(line, step, ctx_.editing, before_);
            ++tally_.changesCompared[static_cast<std::size_t>(lineNumber(line))];
        } else if (name->second.ended) {
            expected = testing::expectedAfterName(line, name->second.typed, before_);
            ++tally_.namesCompared;
        }
        if (const std::string difference = testing::firstDifference(expected, ctx_.game);
            !difference.empty()) {
            fail("not what the rule must give: " + difference);
        }
    }

    // A name typed after a "+" or "-" on a name line, ended with Enter or the manual's F1,
    // noted under the index in sent_ of the key that ends it.
    std::vector<Key> nameAndEnter(std::size_t startsAt) {
        // The letters at both ends of the alphabets, the blank, and three that are refused.
        static constexpr char letters[] = "ABCXYZabcxyz @[`{7-'";
        std::vector<Key> keys;
        NameEntry entry;
        const int count = dice_.below(20);
        for (int i = 0; i < count; ++i) {
            const char letter = letters[dice_.below(sizeof letters - 1)];
            keys.push_back(Key::character(byte(letter)));
            entry.typed += letter;
        }
        entry.ended = !dice_.chance(10);
        if (entry.ended) {
            keys.push_back(Key::character(keys::enter));
        } else {
            keys.push_back(Key::extended(keys::scanF1));
            helpMayBeOpen_ = true;
        }
        names_.emplace(startsAt + keys.size() - 1, entry);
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
        if (roll < 36 && dice_.chance(50)) {
            // A press anywhere on the page: on a line, the star goes there; elsewhere
            // nothing happens.
            return {Key::pointer(dice_.below(textRows), dice_.below(textColumns))};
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
                const std::vector<Key> name = nameAndEnter(sent_.size() + keys.size());
                keys.insert(keys.end(), name.begin(), name.end());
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
    struct NameEntry {
        std::string typed;
        bool ended = false;  // by Enter; by F1 otherwise
    };

    Tally& tally_;
    std::vector<Key> sent_;
    std::map<std::size_t, NameEntry> names_;  // by where in sent_ the key ending it stands
    SaveGame before_;
    bool helpMayBeOpen_ = false;
};

TEST(RandomKeys, EditingRulesHoldAfterEveryKey) {
    Tally tally;
    for (int run = 0; run < runCount; ++run) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(run);
        RandomSession session(seed, tally);
        try {
            session.run();
        } catch (const InvariantBroken& broken) {
            FAIL() << broken.what << " with seed " << seed;
        } catch (const std::exception& error) {
            FAIL() << "escaped: " << error.what() << " with seed " << seed;
        }
    }
    // An error cutting the first display short may leave a run off the roster; few may.
    EXPECT_GE(tally.runsOnRoster, runCount * 9 / 10) << "runs that reached the roster";
    for (int line = lineNumber(firstArrowLine); line <= lineNumber(lastArrowLine); ++line) {
        const Line named = static_cast<Line>(line);
        if (named == Line::playerName || named == Line::planeName) {
            continue;
        }
        EXPECT_GE(tally.changesCompared[static_cast<std::size_t>(line)], 20)
            << "changes compared on line " << line;
    }
    EXPECT_GE(tally.namesCompared, 50) << "names entered and compared";
    // Most changes leave the roster on the page with every date in the calendar.
    EXPECT_GE(tally.screensCompared, 5000) << "pages compared with the campaign";
}

}  // namespace
}  // namespace crewdesk
