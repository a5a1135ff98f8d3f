#pragma once

#include <string_view>

namespace crewdesk::messages {

// One-line messages of the message line (row 7 from column 30). Each is padded so
// that it covers the one before.
inline constexpr std::string_view errorOpeningFile = "Error opening file       ";
inline constexpr std::string_view internalError = "Internal error           ";
inline constexpr std::string_view saveQuestion = "Save ? Y/N       ";
inline constexpr std::string_view saveFileNotFound = "Save file not found      ";
inline constexpr std::string_view lastLetter = "Derni\x8Are lettre !";  // 0x8A: e grave
inline constexpr std::string_view wipe = "                         ";

}  // namespace crewdesk::messages
