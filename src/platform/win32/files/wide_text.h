#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crewdesk {

// Windows names files in UTF-16; the program's typed names are bytes of code page 437,
// as typed at the prompt, the names found on disk UTF-8, and the paths handed in from outside (the
// command line, a dropped file, a directory) are UTF-8.

// UTF-16 from UTF-8; a byte that starts no character becomes U+FFFD, which no file name
// on disk holds, so that a broken path names nothing rather than something else.
std::wstring wideFromUtf8(std::string_view text);

// UTF-8 from UTF-16; an unpaired surrogate becomes U+FFFD.
std::string utf8FromWide(std::wstring_view text);

// The UTF-16 name of a name in code page 437, each byte its character.
std::wstring wideFromCp437(std::string_view name);

// The UTF-16 name of an entry name in the files layer's form: UTF-8, or bytes of code
// page 437 where the name is not UTF-8 (a name typed at the prompt).
std::wstring wideFromName(std::string_view name);

// The code page 437 form of a UTF-16 name; none when a character has no code there
// (such a name cannot be typed at the prompt).
std::optional<std::string> cp437FromWide(std::wstring_view name);

}  // namespace crewdesk
