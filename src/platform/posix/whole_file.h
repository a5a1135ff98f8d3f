#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crewdesk {

// Whole files named by a path, for what a front end's command line names (a key script
// to read, a page to write out), never for a save file, which only the FileSystem
// reaches.

// The file's bytes; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes the bytes as the whole file, replacing it; false when that fails.
bool writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace crewdesk
