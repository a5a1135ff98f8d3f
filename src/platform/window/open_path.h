#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/platform.h"

namespace crewdesk {

// A path handed to the program from outside, understood the one way the command line
// and a dropped file share: a directory to start in, a save file to open at the prompt
// as though its name were typed there, or why it is neither (one line, no program name).
struct StartDirectory {
    std::string directory;
};
struct PathRefused {
    std::string reason;
    // For a save file whose name has a letter code page 437 lacks: what the file-name
    // prompt's message line says of a drop of it (messages::notDosName and the name).
    std::string promptMessage = {};
};
using PathMeaning = std::variant<StartDirectory, OpenRequest, PathRefused>;

// How the system writes a path: POSIX parts are separated by '/'; Windows parts by '\' or
// '/', and a path may begin with a drive, "C:", which alone names the drive's current
// directory.
enum class PathStyle : std::uint8_t { posix, windows };
#ifdef _WIN32
inline constexpr PathStyle nativePathStyle = PathStyle::windows;
#else
inline constexpr PathStyle nativePathStyle = PathStyle::posix;
#endif

// kind is what the path names. A save file is a file whose name ends in ".BSG" in any
// case, the rest of the name fitting the file-name prompt: 1 to 8 characters that the
// prompt takes (none below code 33), each of which code page 437 has. The request's name
// is the prompt's code page 437 text, converted from the path's UTF-8 (Windows' UTF-16
// comes as UTF-8) or, where the name is not UTF-8, its bytes as they are (a DOS
// program's name on a POSIX disk). Its directory is the part of the path before the
// last separator, "." when there is none. A root keeps its separator ("/", "C:\"), and
// on Windows a file on a drive's current directory ("C:NAME.BSG") is in "C:.", so that
// the directory joined to a name with one separator names the file again.
PathMeaning interpretPath(const std::string& path, PathKind kind,
                          PathStyle style = nativePathStyle);

// The request for a dropped file; a request with only its refusal for a save file whose
// name has a letter code page 437 lacks, so that the player is told which; none for
// anything else (directories included: a drop opens a save file or nothing).
std::optional<OpenRequest> openRequestForDrop(const std::string& path, PathKind kind,
                                              PathStyle style = nativePathStyle);

}  // namespace crewdesk
