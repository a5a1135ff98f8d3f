#pragma once

#include <string_view>

namespace crewdesk {

// Throws FileOpenError unless the name is one plain entry of the current directory: not
// empty, no '/' or '\\' (which could reach outside it), no NUL byte.
void requirePlainFileName(std::string_view name);

// Equal when the two names differ at most in the case of ASCII letters.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace crewdesk
