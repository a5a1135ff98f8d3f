#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "core/screen.h"
#include "platform/window/page_pixels.h"

namespace crewdesk {

// A rectangle of window pixels: its top left pixel and its size.
struct WindowArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What one refresh puts on screen. areas are the parts of the page converted into the
// pixels, in window pixels (the whole visible page when all of it was); whole says the
// window is to be shown whole, borders included, for a new palette, a new place of the
// page or a window exposed. Nothing to show is neither: the keys since changed nothing.
struct RefreshFrame {
    bool whole = false;
    std::size_t count = 0;
    std::array<WindowArea, textRows> areas{};
    bool showsAnything() const { return whole || count > 0; }
};

// The loop that puts the page's changes on screen after each key, the same for every
// front end: the whole page when the pixels hold none of it or the palette changed, else
// the rectangles that changed (rectanglesToDraw), each cut to the part of the page the
// window shows; their conversion into the front end's 32-bit pixels through the palette;
// and what is then to be shown. The front end owns the pixels, at the placement's scale
// with page pixel (0, 0) at their start, and copies the frame to the screen itself.
class PageRefresh {
  public:
    // The palette as pixels of the front end's format.
    using ColourMapping = std::function<ColourTable(const Palette&)>;

    explicit PageRefresh(ColourMapping colours);

    // Where the page stands. Another scale or another visible part leaves the pixels
    // without the page; a move alone does not. Until the first placement nothing shows.
    void place(const PagePlacement& placement);
    const PagePlacement& placement() const { return placement_; }
    // The pixels no longer hold the page (a new surface): all of it at the next refresh.
    void pixelsLost();
    bool holdsPage() const { return !pixelsLost_; }
    // The window must be shown whole at the next refresh, whatever changed.
    void windowExposed();

    // Takes the page's changes, converts what they need into pixels (rows pitchBytes
    // apart) and returns what to show; valid until the next call.
    const RefreshFrame& refresh(Screen& screen, void* pixels, int pitchBytes);
    // For a window painted between refreshes: the whole page into pixels when they hold
    // none of it, leaving the changes to the next refresh.
    void restore(const Screen& screen, void* pixels, int pitchBytes);

  private:
    // Converts the visible part of a page rectangle; returns the window area it covers,
    // empty when none of it is visible.
    WindowArea convert(const Screen& screen, const PageRectangle& rectangle, void* pixels,
                       int pitchBytes) const;
    WindowArea convertWhole(const Screen& screen, void* pixels, int pitchBytes);
    void show(const WindowArea& area);

    ColourMapping mapping_;
    ColourTable colours_{};
    PagePlacement placement_{1, 0, 0, 0, 0};
    bool pixelsLost_ = true;
    bool exposed_ = false;
    RefreshFrame frame_;
};

}  // namespace crewdesk
