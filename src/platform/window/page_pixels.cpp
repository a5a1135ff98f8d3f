/*
 * Holds the arithmetic between the 640x480 page and a window: where the page stands, which text
 * cell a press falls on, which parts need drawing and how page bytes become 32-bit pixels.
 * placePage gives the placement that pointerKeyAt later reverses, so drawing and pointing agree
 * only while both use the same one. The functions keep no state between calls.
 */
#include "platform/window/page_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace crewdesk {

ColourTable colourTableFor(const Palette& palette) {
    ColourTable colours{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const PaletteEntry& entry = palette[i];
        // The top byte is the opaque alpha, with red, green and blue below it. Each intensity is
        // widened to 32 bits before its shift.
        colours[i] = 0xFF000000u | (std::uint32_t{eightBitIntensity(entry.red)} << 16) |
                     (std::uint32_t{eightBitIntensity(entry.green)} << 8) |
                     std::uint32_t{eightBitIntensity(entry.blue)};
    }
    return colours;
}

int largestPageScale(int width, int height) {
    // The tighter direction decides: 1920x1080 gives min(3, 2) = 2. The floor of 1 also keeps
    // placePage from dividing by zero.
    return std::max(1, std::min(width / pageWidth, height / pageHeight));
}

PagePlacement placePage(int width, int height) {
    PagePlacement placement;
    placement.scale = largestPageScale(width, height);
    // At 1920x1080 and scale 2 the margins are 320 and 60. In a window smaller than the page the
    // difference is negative, and 0 keeps the page's top left corner in view.
    placement.left = std::max(0, (width - pageWidth * placement.scale) / 2);
    placement.top = std::max(0, (height - pageHeight * placement.scale) / 2);
    placement.visibleWidth = std::clamp(width / placement.scale, 0, pageWidth);
    placement.visibleHeight = std::clamp(height / placement.scale, 0, pageHeight);
    return placement;
}

Key pointerKeyAt(const PagePlacement& placement, int x, int y) {
    // Tested before dividing, because division truncates towards zero: at scale 2, one pixel left
    // of the page would otherwise count as column 0.
    if (x < placement.left || y < placement.top || placement.scale < 1) {
        return Key::none();
    }
    const int pageX = (x - placement.left) / placement.scale;
    const int pageY = (y - placement.top) / placement.scale;
    if (pageX >= placement.visibleWidth || pageY >= placement.visibleHeight) {
        return Key::none();
    }
    return Key::pointer(pageY / (pageHeight / textRows), pageX / (pageWidth / textColumns));
}

Key pointerKeyOfCell(int cell) {
    const int row = cell >> 8;
    const int column = cell & 0xFF;
    // A column can reach 255 in the low byte, so it needs its own bound. Cell 0x0205 is row 2,
    // column 5.
    if (cell < 0 || row >= textRows || column >= textColumns) {
        return Key::none();
    }
    return Key::pointer(row, column);
}

std::size_t rectanglesToDraw(const ScreenChanges& changes, ChangedRectangles& rectangles) {
    std::size_t count = 0;
    for (const PageRectangle& band : changes.bands) {
        if (band.empty()) {
            continue;
        }
        PageRectangle* last = count > 0 ? &rectangles[count - 1] : nullptr;
        // Corners are inclusive, so bands touch when one ends at 15 and the next starts at 16.
        // Joining relies on the bands coming from top to bottom.
        if (last != nullptr && last->x1 == band.x1 && last->x2 == band.x2 &&
            last->y2 + 1 == band.y1) {
            last->y2 = band.y2;
        } else {
            rectangles[count++] = band;
        }
    }
    return count;
}

// Expects ordered corners inside the page; PageRefresh::convert cuts them to that first. The page
// holds one byte per pixel, pageWidth bytes to a row.
void convertPageRectangle(const std::vector<std::uint8_t>& page, const ColourTable& colours, int x1,
                          int y1, int x2, int y2, void* destination, int pitchBytes, int scale) {
    auto* destinationRow = static_cast<std::uint8_t*>(destination);
    const int width = x2 - x1 + 1;
    const auto rowBytes = static_cast<std::size_t>(width) * scale * sizeof(std::uint32_t);
    for (int y = y1; y <= y2; ++y) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(destinationRow);
        const std::uint8_t* attributes = page.data() + y * pageWidth + x1;
        // An attribute beyond 15 would read past the table; show it as its low bits.
        if (scale == 1) {
            for (int x = 0; x < width; ++x) {
                pixels[x] = colours[attributes[x] & 0x0Fu];
            }
        } else {
            for (int x = 0; x < width; ++x) {
                // At scale 3, page pixel 2 of the row fills pixels 6 to 8.
                std::fill_n(pixels + static_cast<std::ptrdiff_t>(x) * scale, scale,
                            colours[attributes[x] & 0x0Fu]);
            }
        }
        // The other rows of the blocks repeat the first.
        for (int copy = 1; copy < scale; ++copy) {
            // Copies rowBytes rather than the whole pitch, so that pixels beside the rectangle
            // stay as they were.
            std::memcpy(destinationRow + static_cast<std::ptrdiff_t>(copy) * pitchBytes,
                        destinationRow, rowBytes);
        }
        destinationRow += static_cast<std::ptrdiff_t>(pitchBytes) * scale;
    }
}

}  // namespace crewdesk
