#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"
#include "platform/headless/headless_platform.h"
#include "savefile/load_file.h"
#include "savefile/save_outcome.h"
#include "session/context.h"
#include "support/fault_files.h"
#include "support/memory_files.h"
#include "support/memory_user_files.h"

namespace crewdesk::testing {

// One whole program on the headless backend, as crewdesk-replay runs it but without a
// process: over an in-memory directory, or over another file system (a real directory),
// always seen through a fault layer that passes everything on until it is told to fail
// an operation or to stop the run at one, as a kill would; the user's folders in memory.
// Every test that runs the program, the program fuzzer and the benchmarks build their
// programs with it.
class ProgramHarness {
  public:
    ProgramHarness() : ProgramHarness(nullptr) {}
    explicit ProgramHarness(FileSystem& directory) : ProgramHarness(&directory) {}
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // Types the keys (a script in the replay's syntax, or the keys themselves) and runs
    // the program until it ends (true), or waits for a key the keys do not have or is
    // killed by the fault layer (false; killed tells which). A program runs once.
    bool run(std::string_view keyScript);
    bool run(const std::vector<Key>& keys);

    // As run, and each time the keys are used up, the next stage: its action (on the
    // directory, as another program acts between two keys), then its keys.
    struct Stage {
        std::function<void()> act;
        std::string keys;
    };
    bool run(std::string_view keyScript, std::vector<Stage> stages);

    // Loading a typed name and saving (without the question about a campaign changed on
    // disk), on their own, on this program's state.
    OpenOutcome load(const std::string& typedName);
    SaveResult save();

    // The 25 cells of the message line.
    std::string messageLine() const;
    // Whether the file-name prompt waits with its empty field.
    bool promptShown() const;

    MemoryFiles files;  // the directory, unless another file system was given
    FaultFiles faults;  // the directory as the program sees it
    // The user's folders, where the recovery of unsaved edits goes. A test that runs the
    // program again, as after a kill, points the next one's ctx.userFiles at this one.
    MemoryUserFiles userFiles;
    HeadlessPlatform platform;
    Context ctx;
    bool ended = false;
    bool killed = false;

  private:
    explicit ProgramHarness(FileSystem* directory);
    bool started_ = false;
};

}  // namespace crewdesk::testing
