#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/platform.h"

namespace crewdesk {

// Whole files named by a UTF-8 path, for what a front end's command line names (a key
// script to read, a page to write out), never for a save file, which only the
// FileSystem reaches. The same functions as the POSIX layer's, over the wide calls.

// The file's bytes; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes the bytes as the whole file, replacing it; false when that fails.
bool writeWholeFile(const std::string& path, std::string_view bytes);

// What the path names, links followed; a path that cannot be looked at counts as missing.
PathKind pathKind(const std::string& path);

// Writes the text to standard output as bytes (no line ends turned into CR LF) and
// flushes it; false when that fails.
bool printToStandardOutput(std::string_view text);

}  // namespace crewdesk
