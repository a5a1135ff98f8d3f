/*
 * Keeps a front end's pixels in step with the page and reports which window areas to show. Events
 * only set flags or the placement; refresh then takes the screen's changes and converts either the
 * whole visible page or the changed rectangles. The colour table is renewed only by a whole
 * conversion, which is why a palette change always leads to one. restore fills lost pixels between
 * refreshes without taking the changes.
 */
#include "platform/window/page_refresh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace crewdesk {

namespace {

constexpr PageRectangle wholePage{0, 0, pageWidth - 1, pageHeight - 1};

}  // namespace

PageRefresh::PageRefresh(ColourMapping colours) : mapping_(std::move(colours)) {}

void PageRefresh::place(const PagePlacement& placement) {
    // Scale and visible size decide how the pixels are laid out. The left and top margins enter
    // only the reported window areas, so a move keeps the pixels usable.
    if (placement.scale != placement_.scale || placement.visibleWidth != placement_.visibleWidth ||
        placement.visibleHeight != placement_.visibleHeight) {
        pixelsLost_ = true;
    }
    placement_ = placement;
}

void PageRefresh::pixelsLost() {
    pixelsLost_ = true;
}

void PageRefresh::windowExposed() {
    exposed_ = true;
}

const RefreshFrame& PageRefresh::refresh(Screen& screen, void* pixels, int pitchBytes) {
    const ScreenChanges changes = screen.takeChanges();
    frame_ = RefreshFrame{};
    // Reads the flag and clears it at once, so one exposure makes one whole frame.
    frame_.whole = std::exchange(exposed_, false);
    // Checked before the rectangles, since a whole conversion covers them as well.
    if (pixelsLost_ || changes.paletteChanged) {
        // A new palette recolours every pixel already drawn.
        show(convertWhole(screen, pixels, pitchBytes));
        frame_.whole = true;
    } else if (changes.pageChanged()) {
        ChangedRectangles rectangles;
        const std::size_t count = rectanglesToDraw(changes, rectangles);
        for (std::size_t i = 0; i < count; ++i) {
            show(convert(screen, rectangles[i], pixels, pitchBytes));
        }
    }
    return frame_;
}

void PageRefresh::restore(const Screen& screen, void* pixels, int pitchBytes) {
    // Leaves frame_ and the exposed flag alone, so the next refresh still reports them.
    if (pixelsLost_) {
        convertWhole(screen, pixels, pitchBytes);
    }
}

WindowArea PageRefresh::convertWhole(const Screen& screen, void* pixels, int pitchBytes) {
    // The table must be renewed before converting; later partial conversions go on using it.
    colours_ = mapping_(screen.palette());
    pixelsLost_ = false;
    return convert(screen, wholePage, pixels, pitchBytes);
}

WindowArea PageRefresh::convert(const Screen& screen, const PageRectangle& rectangle, void* pixels,
                                int pitchBytes) const {
    const int x1 = std::max(rectangle.x1, 0);
    const int y1 = std::max(rectangle.y1, 0);
    // Before the first placement the visible size is 0, so x2 becomes -1 and the empty area is
    // returned.
    const int x2 = std::min(rectangle.x2, placement_.visibleWidth - 1);
    const int y2 = std::min(rectangle.y2, placement_.visibleHeight - 1);
    if (x1 > x2 || y1 > y2) {
        return {};
    }
    const int scale = placement_.scale;
    // The offset leaves out the window margins, as the pixels start at page pixel (0, 0). At scale
    // 2, x1 = 8 lies 8 * 2 * 4 = 64 bytes into its row; the area returned below adds the margins.
    auto* origin =
        static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y1) * scale * pitchBytes +
        static_cast<std::ptrdiff_t>(x1) * scale * static_cast<int>(sizeof(std::uint32_t));
    convertPageRectangle(screen.page(), colours_, x1, y1, x2, y2, origin, pitchBytes, scale);
    return {placement_.left + x1 * scale, placement_.top + y1 * scale, (x2 - x1 + 1) * scale,
            (y2 - y1 + 1) * scale};
}

void PageRefresh::show(const WindowArea& area) {
    // Rectangles wholly outside the visible part take no entry, so count stays 0 when nothing
    // visible changed.
    if (area.width > 0 && area.height > 0) {
        frame_.areas[frame_.count++] = area;
    }
}

}  // namespace crewdesk
