// The whole program under any save file, any key sequence and one failing file operation:
// the test harness's program over an in-memory directory, saving included. Before
// every key the invariants below are checked: the selectors and the current line in their
// ranges, the open file matching the context, no file changed but by a complete save that
// kept the old contents, and after a "+", "-" or a name's Enter that changed the campaign
// what the rule of the current line promises. A violation aborts with a message.
//
// Input layout:
//   byte 0      flags: bits 0-1 the directory's abilities (0 or 3: exchange; 1: hard links
//               but no exchange; 2: neither), bit 2 inject a fault, bit 3 a leftover swap
//               file, bit 4 the backup name taken by a directory, bit 5 no typed prefix
//               (the keys must pass the title and type a name themselves), bits 6-7 the
//               kind of fault
//   byte 1      the number of the file operation that fails, counted from the start
//   bytes 2-3   length of the save file F.BSG, little-endian, 0..2047
//   then        the file's bytes (fewer when the input ends first)
//   the rest    one key per byte, from the alphabet below
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/file_name.h"
#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "session/context.h"
#include "support/program_harness.h"
#include "support/rule_promises.h"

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
    Key::extended(60),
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
// Every entry of the directory; a directory has no bytes.
using Snapshot = std::map<std::string, std::optional<Bytes>>;

Snapshot takeSnapshot(const MemoryFiles& files, const std::vector<std::string>& directories) {
    Snapshot snapshot;
    for (const std::string& name : files.names()) {
        if (std::find(directories.begin(), directories.end(), name) != directories.end()) {
            snapshot.emplace(name, std::nullopt);
        } else {
            snapshot.emplace(name, files.bytes(name));
        }
    }
    return snapshot;
}

const std::optional<Bytes>* entryOf(const Snapshot& snapshot, const std::string& name) {
    const auto found = snapshot.find(name);
    return found == snapshot.end() ? nullptr : &found->second;
}

bool holds(const Snapshot& snapshot, const std::string& name, const Bytes& content) {
    const std::optional<Bytes>* entry = entryOf(snapshot, name);
    return entry != nullptr && entry->has_value() && **entry == content;
}

SaveImage imageBase(const Bytes& file) {
    SaveImage base{};
    std::copy_n(file.begin(), std::min(file.size(), saveImageSize), base.begin());
    return base;
}

class InvariantChecker {
  public:
    InvariantChecker(Context& ctx, MemoryFiles& files, std::vector<std::string> directories,
                     const FaultFiles& counted, const std::vector<Key>& keys,
                     const HeadlessPlatform& platform)
        : ctx_(ctx),
          files_(files),
          counted_(counted),
          directories_(std::move(directories)),
          keys_(keys),
          platform_(platform) {
        last_ = takeSnapshot(files_, directories_);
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

  private:
    // A "+" or "-" changes the campaign only through the rule of the current line (at the
    // prompt, in a name, in the help and at the quit question it changes nothing), and an
    // Enter only by ending a name's entry or by loading a file, which uses the files.
    void checkChange() {
        const std::size_t handedOut = keys_.size() - platform_.keysLeft();
        if (handedOut > 0 && ctx_.game != lastGame_) {
            const Key key = keys_[handedOut - 1];
            const Line line = ctx_.shell.currentLine;
            const bool nameEntered = key.isCharacter(keys::enter) &&
                                     counted_.operationCount() == lastOperationCount_ &&
                                     (line == Line::playerName || line == Line::planeName);
            if (key.isCharacter(keys::plus) || key.isCharacter(keys::minus) || nameEntered) {
                if (const auto broken =
                        testing::brokenRulePromise(line, ctx_.editing, lastGame_, ctx_.game)) {
                    violation(*broken);
                }
            }
        }
        lastGame_ = ctx_.game;
        lastOperationCount_ = counted_.operationCount();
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

    // The loaded file is open exactly while the context holds its handle, and the handle
    // reads what the directory holds under the loaded name.
    void checkOpenFile() {
        if (ctx_.loaded.handle < 0) {
            require(files_.openFileCount() == 0, "a file is open but none is loaded");
            return;
        }
        require(files_.openFileCount() == 1, "files open besides the loaded one");
        require(files_.exists(ctx_.loaded.diskName), "the loaded file has no name");
        const Bytes& named = files_.bytes(ctx_.loaded.diskName);
        Bytes read(named.size() + 1);
        read.resize(files_.read(ctx_.loaded.handle, 0, read));
        require(read == named, "the loaded handle does not read the loaded name");
    }

    // Nothing but a save changes a save file, a save writes the complete new image or
    // nothing, and what the loaded file held survives under the backup or the swap name.
    void checkDirectory() {
        const Snapshot now = takeSnapshot(files_, directories_);
        const std::string& loaded = lastLoaded_;
        std::vector<std::string> names;
        for (const auto& [name, entry] : last_) {
            names.push_back(name);
        }
        for (const auto& [name, entry] : now) {
            if (!last_.contains(name)) {
                names.push_back(name);
            }
        }
        for (const std::string& name : names) {
            const std::optional<Bytes>* was = entryOf(last_, name);
            const std::optional<Bytes>* is = entryOf(now, name);
            if (was != nullptr && is != nullptr && *was == *is) {
                continue;
            }
            if (!loaded.empty() && name == loaded && was != nullptr && was->has_value()) {
                checkLoadedChange(now, **was, is);
            } else if (isBackupOf(name, loaded) || name == swapFileName) {
                // May hold a partial image after a failed save, or be mid-swap.
            } else if (was == nullptr && is->has_value() && (*is)->empty()) {
                // A missing name whose empty file could not be deleted again.
            } else if (is == nullptr && was->has_value() && (*was)->empty()) {
                // An empty file, deleted by the prompt.
            } else {
                violation("'" + name + "' changed outside a save");
            }
        }
        last_ = now;
        lastLoaded_ = ctx_.loaded.diskName;
    }

    void checkLoadedChange(const Snapshot& now, const Bytes& before,
                           const std::optional<Bytes>* after) {
        const std::string backup = backupFileName(lastLoaded_);
        bool kept = holds(now, swapFileName, before);
        for (const auto& [name, entry] : now) {
            kept = kept || (equalIgnoringAsciiCase(name, backup) && holds(now, name, before));
        }
        require(kept, "the campaign as it was before the save is gone");
        if (after == nullptr) {
            return;  // only under the swap name, which `kept` found
        }
        require(after->has_value(), "the loaded name became a directory");
        const SaveImage expected = encodeSaveGame(ctx_.game, imageBase(before));
        require(**after == Bytes(expected.begin(), expected.end()),
                "the loaded file is not the complete image of the campaign");
    }

    static bool isBackupOf(const std::string& name, const std::string& loaded) {
        return !loaded.empty() && equalIgnoringAsciiCase(name, backupFileName(loaded));
    }

    Context& ctx_;
    MemoryFiles& files_;
    const FaultFiles& counted_;
    std::vector<std::string> directories_;
    const std::vector<Key>& keys_;
    const HeadlessPlatform& platform_;
    SaveGame lastGame_;
    int lastOperationCount_ = 0;
    Snapshot last_;
    std::string lastLoaded_;
    bool positionStepped_ = false;
    bool missionStepped_ = false;
};

struct FuzzInput {
    std::uint8_t flags = 0;
    int faultNumber = 0;
    Bytes file;
    std::vector<Key> keys;
};

FuzzInput splitInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input;
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    input.flags = next();
    input.faultNumber = 1 + next();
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
    std::vector<std::string> directories;
    if ((input.flags & 0x08) != 0) {
        memory.putFile(swapFileName, {1, 2, 3});
    }
    if ((input.flags & 0x10) != 0) {
        memory.putDirectory("}.BSG");
        directories.emplace_back("}.BSG");
    }
    FaultFiles& files = program.faults;
    const int abilities = input.flags & 0x03;
    files.setExchangeSupported(abilities == 0 || abilities == 3);
    files.setLinksSupported(abilities != 2);
    if ((input.flags & 0x04) != 0) {
        files.failOperationNumber(input.faultNumber,
                                  static_cast<FileFailure>((input.flags >> 6) % 3));
    }

    InvariantChecker checker(program.ctx, memory, directories, files, input.keys, program.platform);
    program.platform.setBeforeEachKey([&checker](Screen&) { checker.check(); });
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
