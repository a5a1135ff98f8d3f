#pragma once

#include <array>
#include <cstdint>

namespace crewdesk {

// One palette entry: 6-bit intensities, 0..63.
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
using Palette = std::array<PaletteEntry, 16>;

// The standard 16-colour VGA palette the display has before the program changes it.
extern const Palette standardPalette;

// A 6-bit palette intensity (0..63) as an 8-bit one (0..255), rounded to nearest: what a
// window shows and what a PNG of the page holds.
constexpr std::uint8_t eightBitIntensity(std::uint8_t sixBit) {
    return static_cast<std::uint8_t>((sixBit * 255 + 31) / 63);
}

}  // namespace crewdesk
