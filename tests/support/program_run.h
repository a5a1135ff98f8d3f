#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "session/context.h"
#include "support/memory_files.h"

namespace crewdesk::testing {

// One whole program on the headless backend over an in-memory directory: the way the
// replay tool runs it, without a process or a disk.
class ProgramRun {
  public:
    ProgramRun() = default;
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Types the key script (replay syntax) and runs until the program ends or waits
    // for a key the script does not have. Returns true when the program ended. A run
    // cannot be continued: call it once per ProgramRun.
    bool run(std::string_view keyScript);

    HeadlessPlatform platform;
    MemoryFiles files;
    Context ctx{platform, files};
    bool ended = false;

  private:
    bool started_ = false;
};

// The demo campaign's bytes.
std::vector<std::uint8_t> demoBytes();

}  // namespace crewdesk::testing
