#pragma once

#include <optional>
#include <string>

namespace crewdesk {

// What standard input holds now, waiting until something comes: the bytes of one read,
// at most a few thousand, as they came (no CR LF turned into LF); none at the end of the
// input or when it cannot be read.
std::optional<std::string> readStandardInput();

}  // namespace crewdesk
