#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace crewdesk {

// The code page 437 code of a Unicode character, or 0 when the code page has no such
// printable character. Only the printable ASCII range and the upper half are mapped:
// the codes below 32 are the keys' own (Enter, Tab, ...) and must not come from text.
std::uint8_t cp437FromUnicode(char32_t character);

// The code page 437 codes of UTF-8 text, in order. Characters the code page lacks and
// malformed byte sequences are left out.
std::vector<std::uint8_t> cp437FromUtf8(std::string_view text);

}  // namespace crewdesk
