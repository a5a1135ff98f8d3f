#pragma once

#include <string_view>

namespace crewdesk {

// Why Windows would not store an entry name (code page 437) as written, or treat it as
// something other than a file: empty when it would not.
//  - a character Windows refuses in names: / \ : * ? " < > | and the control codes;
//  - a name ending in a space or a dot, which Windows drops, so that the name on disk
//    would be another;
//  - a reserved device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$)
//    in any case, with or without an extension, with spaces before it: it opens the
//    device, never a file.
std::string_view windowsNameProblem(std::string_view name);

}  // namespace crewdesk
