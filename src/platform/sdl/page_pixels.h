#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shell/screen.h"

namespace crewdesk {

// The 16 palette entries as 32-bit ARGB pixels (alpha opaque), the form of the
// window's texture.
using ColourTable = std::array<std::uint32_t, 16>;

// A 6-bit palette intensity (0..63) as an 8-bit one (0..255), rounded to nearest.
constexpr std::uint8_t eightBitIntensity(std::uint8_t sixBit) {
    return static_cast<std::uint8_t>((sixBit * 255 + 31) / 63);
}

ColourTable colourTableFor(const Palette& palette);

// The pixel rectangle of the page between (x1, y1) and (x2, y2), corners included,
// written as ARGB pixels. destination holds pixel (x1, y1); its rows are pitchBytes
// apart, as a locked texture gives them.
void convertPageRectangle(const std::vector<std::uint8_t>& page, const ColourTable& colours, int x1,
                          int y1, int x2, int y2, void* destination, int pitchBytes);

}  // namespace crewdesk
