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
// code; named keys stand in braces ({Enter}, {F10}, {Char:N}, {Scan:N}, ...; {Close} is
// a request to close the window, {Click:R,C} a pointer press on the text grid's row R and
// column C, from 0 at the top left), names case-insensitive. An unknown name, a cell off the
// grid, an unclosed brace, bad UTF-8 or a character the code page lacks raise KeyScriptError.
std::vector<Key> parseKeyScript(std::string_view script);

// A key script that arrives in pieces, as from a pipe: each piece gives the keys it
// completes, and a named key or a UTF-8 character cut between two pieces waits for the
// rest. Line ends at the end of what has come so far wait too: they are keys only when
// more follows, so that a script ending in a line end gives the same keys as from a file.
class KeyScriptStream {
  public:
    // The keys completed by this piece; KeyScriptError as parseKeyScript.
    std::vector<Key> feed(std::string_view piece);
    // At the end of the input: KeyScriptError when an unclosed brace or a cut character
    // is left over.
    void finish() const;

  private:
    std::string pending_;
};

}  // namespace crewdesk
