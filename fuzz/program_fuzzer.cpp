// The whole program under any save file, any key sequence, one failing file operation and
// another program rewriting the campaign between two keys: the test harness's program over
// an in-memory directory, saving included. Before every key the invariants below are
// checked: the selectors and the current line in their ranges; the loaded campaign open
// (and nothing else) exactly while one is loaded, under its name; no file changed but by a
// save that put the complete new image under the campaign's name and the campaign as it was
// under the backup's, or changed nothing at all (loading creates and deletes nothing); a
// "Not saved" message only for a save that changed nothing; and after a "+", "-" or a
// name's Enter that changed the campaign, what the rule of the current line promises and
// a page showing every value as F10 would write it. A violation aborts with a message.
//
// Input layout:
//   byte 0      flags: bits 0-1 the directory's abilities (0 or 3: exchange; 1: hard links
//               but no exchange; 2: neither), bit 2 inject a fault, bit 3 leftovers of
//               crashed saves (a private file of this process's number and a "{}"), bit 4
//               the backup name taken by a directory, bit 5 no typed prefix (the keys must
//               pass the title and type a name themselves), bit 6 no locks, bit 7 another
//               program rewrites the campaign once
//   byte 1      the number of the file operation that fails, counted from the start
//   byte 2      bits 0-1 the fault (full, failing, read-only, forbidden); bits 2-7 the key
//               before which the campaign is rewritten
//   bytes 3-4   length of the save file F.BSG, little-endian, 0..2047
//   then        the file's bytes (fewer when the input ends first)
//   the rest    one key per byte, from the alphabet below
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "core/messages.h"
#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "savefile/save.h"
#include "session/context.h"
#include "support/program_harness.h"
#include "support/rule_model.h"
#include "support/rule_promises.h"
#include "support/save_promises.h"
#include "support/screen_promises.h"

namespace crewdesk {
namespace {

constexpr const char* campaignName = "F.BSG";

// Keys by input byte modulo their count: what the key loop, the selectors, the prompt, the
// quit question and the help act on, plus a few that nothing acts on.
constexpr Key keyAlphabet[] = {
    Key::extended(keys::scanUp),
    Key::extended(keys::scanDown),
    Key::extended(keys::scanLeft),
    Key::extended(keys::scanRight),
    Key::character(keys::plus),
    Key::character(keys::minus),
    Key::character(keys::tab),
    Key::character('P'),
    Key::character('p'),
    Key::character('M'),
    Key::character('m'),
    Key::extended(keys::scanF1),
    Key::character(keys::escape),
    Key::extended(keys::scanF10),
    Key::character(keys::enter),
    Key::character(keys::backspace),
    Key::character('F'),
    Key::character('y'),
    Key::character('Y'),
    Key::character('n'),
    Key::character('N'),
    Key::character(' '),
    Key::character('A'),
    Key::character('}'),
    Key::character('/'),
    Key::character('.'),
    Key::character(200),
    Key::character(1),
    Key::extended(61),  // F3: F2 opens the history page, whose Enter takes records in
    Key::none(),
    Key::character('f'),
    Key::character('Z'),
};
constexpr std::size_t alphabetSize = sizeof(keyAlphabet) / sizeof(keyAlphabet[0]);

[[noreturn]] void violation(const std::string& what) {
    std::fprintf(stderr, "program_fuzzer: %s\n", what.c_str());
    std::abort();
}

void require(bool holds, const std::string& what) {
    if (!holds) {
        violation(what);
    }
}

using Bytes = std::vector<std::uint8_t>;

SaveImage imageBase(const Bytes& file) {
    SaveImage base{};
    std::copy_n(file.begin(), std::min(file.size(), saveImageSize), base.begin());
    return base;
}

class InvariantChecker {
  public:
    InvariantChecker(testing::ProgramHarness& program, const std::vector<Key>& keys)
        : program_(program), ctx_(program.ctx), files_(program.files), keys_(keys) {
        last_ = testing::listingOf(files_);
        lastGame_ = ctx_.game;
    }

    // Between two keys: the state the last key left.
    void check() {
        checkSelectors();
        checkOpenFile();
        checkDirectory();
        checkChange();
    }

    // After the program ended.
    void checkEnd() {
        require(files_.openFileCount() == 0, "files left open at the end");
        checkDirectory();
    }

    // Another program writes into the campaign's file (as the game does), between keys.
    void rewriteCampaign() {
        if (!files_.isFile(campaignName)) {
            return;
        }
        Bytes bytes = files_.bytes(campaignName);
        for (std::size_t i = 23; i < std::min<std::size_t>(bytes.size(), 41); ++i) {
            bytes[i] ^= 0x20;
        }
        bytes.push_back(0x42);
        files_.overwrite(campaignName, bytes);
        last_ = testing::listingOf(files_);
    }

  private:
    std::size_t keysHandedOut() const { return keys_.size() - program_.platform.keysLeft(); }

    // A "+" or "-" changes the campaign only through the rule of the current line (at the
    // prompt, in a name, in the help and at the quit question it changes nothing), and an
    // Enter only by ending a name's entry or by loading a file, which uses the files.
    void checkChange() {
        const std::size_t handedOut = keysHandedOut();
        if (handedOut > 0 && ctx_.game != lastGame_) {
            const Key key = keys_[handedOut - 1];
            const Line line = ctx_.shell.currentLine;
            const bool nameEntered = key.isCharacter(keys::enter) &&
                                     program_.faults.operationCount() == lastOperationCount_ &&
                                     (line == Line::playerName || line == Line::planeName);
            if (key.isCharacter(keys::plus) || key.isCharacter(keys::minus) || nameEntered) {
                if (const auto broken =
                        testing::brokenRulePromise(line, ctx_.editing, lastGame_, ctx_.game)) {
                    violation(*broken);
                }
                if (const auto broken = testing::checkScreenPromise(ctx_).broken) {
                    violation(*broken);
                }
            }
            // A change by "+" or "-" off the name lines is the rule of the line at work:
            // it must give exactly what the rule says.
            if ((key.isCharacter(keys::plus) || key.isCharacter(keys::minus)) &&
                line != Line::playerName && line != Line::planeName) {
                const int step = key.isCharacter(keys::plus) ? 1 : -1;
                const std::string difference = testing::firstDifference(
                    testing::expectedAfterStep(line, step, ctx_.editing, lastGame_), ctx_.game);
                if (!difference.empty()) {
                    violation("not what the rule must give: " + difference);
                }
            }
        }
        lastGame_ = ctx_.game;
        lastOperationCount_ = program_.faults.operationCount();
    }

    // The state's ranges, and a selector that has stepped never goes back to 0.
    void checkSelectors() {
        const EditingState& editing = ctx_.editing;
        if (const auto broken = testing::brokenStatePromise(ctx_.shell, editing)) {
            violation(*broken);
        }
        positionStepped_ = positionStepped_ || editing.selectedPosition != 0;
        missionStepped_ = missionStepped_ || editing.selectedMission != 0;
        require(!positionStepped_ || editing.selectedPosition != 0, "selectedPosition back to 0");
        require(!missionStepped_ || editing.selectedMission != 0, "selectedMission back to 0");
    }

    // The loaded campaign is open exactly while one is loaded, and its handle is the file
    // under the campaign's name.
    void checkOpenFile() {
        if (!ctx_.loaded.isLoaded()) {
            require(files_.openFileCount() == 0, "a file is open but none is loaded");
            return;
        }
        require(files_.openFileCount() == 1, "files open besides the loaded one");
        require(files_.names(ctx_.loaded.diskName, ctx_.loaded.handle),
                "the loaded handle is not the file under the campaign's name");
    }

    // What changed since the last key: nothing, or what a save may do. A load sets the
    // image the saves build on.
    void checkDirectory() {
        const testing::Listing now = testing::listingOf(files_);
        const std::string& campaign = lastLoaded_;
        // Reading the line back is slow: only when its pixels changed.
        const std::vector<std::uint8_t> messagePixels = messageLinePixels();
        const bool newMessage = messagePixels != lastMessagePixels_;
        if (newMessage) {
            message_ = program_.messageLine();
        }
        const std::string& message = message_;
        if (campaign.empty()) {
            require(now == last_, "the directory changed with no campaign loaded");
        } else {
            const SaveImage fresh = encodeSaveGame(ctx_.game, base_);
            const auto effect = testing::saveEffect(last_, now, campaign, backupFileName(campaign),
                                                    Bytes(fresh.begin(), fresh.end()));
            if (const std::string* broken = std::get_if<std::string>(&effect)) {
                violation(*broken);
            }
            const bool saved =
                std::get<testing::SaveEffect>(effect) != testing::SaveEffect::nothing;
            if (saved) {
                base_ = fresh;
            }
            require(!saved || program_.ended || !message.starts_with("Not saved"),
                    "a save that happened said it did not");
            require(saved || !newMessage || !message.starts_with("Saved"),
                    "a save that did not happen said it did");
        }
        // A new handle on the campaign: a load, or a save that moved it to the file it put
        // in place (handles are never reused). Either way the file on disk is the base now.
        if (ctx_.loaded.isLoaded() && ctx_.loaded.handle != handleSeen_) {
            handleSeen_ = ctx_.loaded.handle;
            require(now.contains(ctx_.loaded.diskName) && now.at(ctx_.loaded.diskName),
                    "a campaign loaded from nothing");
            base_ = imageBase(*now.at(ctx_.loaded.diskName));
        }
        last_ = now;
        lastLoaded_ = ctx_.loaded.diskName;
        lastMessagePixels_ = messagePixels;
    }

    std::vector<std::uint8_t> messageLinePixels() const {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(25 * 8 * 16);
        for (int y = 16 * 6; y < 16 * 7; ++y) {
            for (int x = 8 * 29; x < 8 * 54; ++x) {
                pixels.push_back(ctx_.screen.pixel(x, y));
            }
        }
        return pixels;
    }

    testing::ProgramHarness& program_;
    Context& ctx_;
    MemoryFiles& files_;
    const std::vector<Key>& keys_;
    SaveGame lastGame_;
    int lastOperationCount_ = 0;
    testing::Listing last_;
    std::string lastLoaded_;
    std::vector<std::uint8_t> lastMessagePixels_;
    std::string message_;
    SaveImage base_{};
    FileSystem::Handle handleSeen_ = -1;
    bool positionStepped_ = false;
    bool missionStepped_ = false;
};

struct FuzzInput {
    std::uint8_t flags = 0;
    int faultNumber = 0;
    FileFault fault = FileFault::noSpace;
    std::size_t rewriteBeforeKey = 0;
    Bytes file;
    std::vector<Key> keys;
};

FuzzInput splitInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    input.flags = next();
    input.faultNumber = 1 + next();
    const std::uint8_t faultAndRewrite = next();
    input.fault = diskFaults[faultAndRewrite & 0x03];
    input.rewriteBeforeKey = faultAndRewrite >> 2;
    const std::size_t length = (next() | (static_cast<std::size_t>(next()) << 8)) & 0x7FF;
    const std::size_t fileEnd = std::min(size, at + length);
    input.file.assign(data + std::min(at, size), data + fileEnd);
    at = fileEnd;
    if ((input.flags & 0x20) == 0) {
        // Pass the title and load the file, so most inputs reach the roster screen.
        for (const Key key :
             {Key::character(' '), Key::character('F'), Key::character(keys::enter)}) {
            input.keys.push_back(key);
        }
    }
    for (; at < size; ++at) {
        input.keys.push_back(keyAlphabet[data[at] % alphabetSize]);
    }
    return input;
}

}  // namespace
}  // namespace crewdesk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace crewdesk;
    const FuzzInput input = splitInput(data, size);

    testing::ProgramHarness program;
    MemoryFiles& memory = program.files;
    memory.putFile(campaignName, input.file);
    if ((input.flags & 0x08) != 0) {
        memory.putFile(privateFileName(memory.processNumber(), 1), {1, 2, 3});
        memory.putFile("{}", {4, 5, 6});
    }
    if ((input.flags & 0x10) != 0) {
        memory.putDirectory("}.BSG");
    }
    FaultFiles& files = program.faults;
    const int abilities = input.flags & 0x03;
    files.setExchangeSupported(abilities == 0 || abilities == 3);
    files.setLinksSupported(abilities != 2);
    files.setLocksSupported((input.flags & 0x40) == 0);
    if ((input.flags & 0x04) != 0) {
        files.failOperationNumber(input.faultNumber, input.fault);
    }

    InvariantChecker checker(program, input.keys);
    std::size_t keysSeen = 0;
    const bool rewrite = (input.flags & 0x80) != 0;
    program.platform.setBeforeEachKey([&](Screen&) {
        checker.check();
        if (rewrite && keysSeen++ == input.rewriteBeforeKey) {
            checker.rewriteCampaign();
        }
    });
    try {
        // When the keys run out the hook has checked the state they left.
        if (program.run(input.keys)) {
            checker.checkEnd();
        }
    } catch (const std::exception& error) {
        violation(std::string("escaped the error handler: ") + error.what());
    }
    return 0;
}
