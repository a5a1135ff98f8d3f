#pragma once

#include <string>

namespace crewdesk {

// The backup of a save name without extension: its last character replaced by '}', or by
// '{' when it already is '}'. A one-character name is replaced whole; an empty one gives "}".
// The character is the name's own encoding's (lastCharacterStart): a whole UTF-8 character
// on a disk that has names in UTF-8, one byte where they are code page 437.
std::string backupStem(const std::string& stem);

// The backup of a file name as found on disk: the rule on the part before the last '.',
// the extension kept as it is ("camp1.bsg" gives "camp}.bsg").
std::string backupFileName(const std::string& fileName);

}  // namespace crewdesk
