#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crewdesk {

// The mission targets, indexed by the target code of a mission record: bombing
// objectives 0..124, SS headquarters 125..127, airfields in England 128..150, enemy
// airfields 151..221, landmarks 222..228, practice targets 229 and 230. Long texts
// carry runs of blanks that put the break between the two screen lines (after the
// 28th character) between words.
extern const std::array<std::string_view, 231> targetNames;

// The target's two screen lines joined: 28 characters and then 27 for a text of 28
// characters or more (55 in all), else the text padded to 27 and 27 blanks (54). A
// code outside the table gives 54 blanks.
std::string targetText(std::int16_t code);

}  // namespace crewdesk
