#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/platform.h"

namespace crewdesk {

// Whole files named by a path, for what a front end's command line names (a key script
// to read, a page to write out), never for a save file, which only the FileSystem
// reaches.

// The file's bytes; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes the bytes as the whole file, replacing it; false when that fails.
bool writeWholeFile(const std::string& path, std::string_view bytes);

// What the path names, symbolic links followed; a path that cannot be looked at (no
// permission on the way) counts as missing.
PathKind pathKind(const std::string& path);

// The path of the file a symbolic link names, when the path is a link (or a chain of
// them) to a plain file; else the path as given. A campaign named through a link is then
// opened, and saved, in its own folder under its own name, whatever the link is called.
std::string linkFollowed(const std::string& path);

// Writes the text to standard output and flushes it; false when that fails (a full disk,
// a closed pipe), so that a program's help or answer is never lost without its saying so.
bool printToStandardOutput(std::string_view text);

}  // namespace crewdesk
