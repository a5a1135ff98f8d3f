#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace crewdesk {

class KeyScriptError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Turns a key script into keys: each UTF-8 character is typed as its code page 437
// code; named keys stand in braces ({Enter}, {F10}, {Char:N}, {Scan:N}, ...), names
// case-insensitive. An unknown name, an unclosed brace, bad UTF-8 or a character
// the code page lacks raise KeyScriptError.
std::vector<Key> parseKeyScript(std::string_view script);

}  // namespace crewdesk
