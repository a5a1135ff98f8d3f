#pragma once

#include <array>
#include <cstdint>

#include "core/palette.h"

namespace crewdesk {

// The program's icon: two of the crew panel's medals, the Silver Star and the
// Distinguished Flying Cross, in the roster panels' frame, drawn by the program's own
// pictures in the start-up palette. The window shows it, and the build cuts the
// installed icons from it.
struct IconImage {
    static constexpr int size = 64;
    std::array<std::uint8_t, size * size> attributes{};  // row by row, top first
    Palette palette{};

    std::uint8_t attributeAt(int x, int y) const { return attributes[y * size + x]; }
};

IconImage drawIcon();

}  // namespace crewdesk
