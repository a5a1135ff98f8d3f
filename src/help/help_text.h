#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace crewdesk {

inline constexpr std::size_t helpLineCount = 80;

// The manual the help viewer scrolls through, one screen line each, written unchanged
// from text column 2: 78 characters a line, a few of them 77.
extern const std::array<std::string_view, helpLineCount> helpText;

}  // namespace crewdesk
