/*
 * Expands the palette into a table of ready pixels, then draws a page rectangle by looking up each
 * one-byte attribute in that table, so a palette change needs a new table and a redraw.
 */
#include "platform/sdl/page_pixels.h"

#include <cstddef>

namespace crewdesk {

ColourTable colourTableFor(const Palette& palette) {
    ColourTable colours{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = palette[i];
        // Red 42, green 0, blue 63 become 170, 0, 255: 0xFFAA00FF.
        colours[i] = 0xFF000000u | (std::uint32_t{eightBitIntensity(entry.red)} << 16) |
                     (std::uint32_t{eightBitIntensity(entry.green)} << 8) |
                     std::uint32_t{eightBitIntensity(entry.blue)};
    }
    return colours;
}

// Nothing is clipped: the corners must lie within the page.
void convertPageRectangle(const std::vector<std::uint8_t>& page, const ColourTable& colours, int x1,
                          int y1, int x2, int y2, void* destination, int pitchBytes) {
    auto* destinationRow = static_cast<std::uint8_t*>(destination);
    for (int y = y1; y <= y2; ++y) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(destinationRow);
        const std::uint8_t* attributes = page.data() + y * pageWidth + x1;
        for (int x = 0; x <= x2 - x1; ++x) {
            // An attribute beyond 15 would read past the table; show it as its low bits.
            pixels[x] = colours[attributes[x] & 0x0Fu];
        }
        // The pitch counts bytes and may include padding, hence the byte pointer.
        destinationRow += pitchBytes;
    }
}

}  // namespace crewdesk
