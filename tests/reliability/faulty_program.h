#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "savefile/codec.h"
#include "session/context.h"
#include "support/fault_files.h"
#include "support/memory_files.h"

namespace crewdesk::testing {

// One whole program over an in-memory directory seen through a fault injector, so that a
// test can make any file operation fail the way a real disk does.
class FaultyProgram {
  public:
    FaultyProgram() = default;
    FaultyProgram(const FaultyProgram&) = delete;
    FaultyProgram& operator=(const FaultyProgram&) = delete;

    // Types the key script (replay syntax) and runs until the program ends (true) or waits
    // for a key the script does not have (false). Call once.
    bool run(std::string_view keyScript);

    // The 25 cells of the message line.
    std::string messageLine() const;
    // Whether the file-name prompt is waiting with its empty field.
    bool promptShown() const;

    MemoryFiles memory;
    FaultFiles files{memory};
    HeadlessPlatform platform;
    Context ctx{platform, files};
};

// The demo campaign with leftovers in the unused part of its mission log, which every save
// clears: a save always changes it, whatever the keys do.
std::vector<std::uint8_t> campaignWithLeftovers();

// A file's bytes as loading takes them: the first bytes of the image, zeros past the end.
SaveImage imageOf(const std::vector<std::uint8_t>& file);

}  // namespace crewdesk::testing
