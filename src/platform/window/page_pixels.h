#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/key.h"
#include "core/screen.h"

namespace crewdesk {

// The 16 palette entries as 32-bit pixels of the window's format; colourTableFor gives
// ARGB (alpha opaque).
using ColourTable = std::array<std::uint32_t, 16>;

ColourTable colourTableFor(const Palette& palette);

// The largest whole number of times the 640x480 page fits into width x height, at
// least 1: every page pixel is then a square block of screen pixels.
int largestPageScale(int width, int height);

// Where the page stands in a window of width x height pixels: at the largest whole
// scale, centred, the rest of the window black. A window smaller than the page shows
// its top left part.
struct PagePlacement {
    int scale = 1;
    int left = 0;  // the window pixel of page pixel (0, 0)
    int top = 0;
    int visibleWidth = pageWidth;  // page pixels that fit across and down
    int visibleHeight = pageHeight;
};
PagePlacement placePage(int width, int height);

// The pointer press at window pixel (x, y), the page standing at placement: the text cell
// under it (8x16 page pixels each), or none for a pixel of the black borders or beyond the
// part of the page the window shows.
Key pointerKeyAt(const PagePlacement& placement, int x, int y);

// The pointer press of a cell given as one number, row << 8 | column (the browser page's
// event), or none for a cell off the text grid.
Key pointerKeyOfCell(int cell);

// The rectangles of the page to draw again for changes: the bands that changed, each
// joined to the one above when both span the same columns, so that a block of whole
// lines is one rectangle. Fills the first entries of rectangles; returns how many.
using ChangedRectangles = std::array<PageRectangle, textRows>;
std::size_t rectanglesToDraw(const ScreenChanges& changes, ChangedRectangles& rectangles);

// The pixel rectangle of the page between (x1, y1) and (x2, y2), corners included,
// written as 32-bit pixels, each page pixel a block of scale x scale. destination holds
// the top left pixel of page pixel (x1, y1); its rows are pitchBytes apart.
void convertPageRectangle(const std::vector<std::uint8_t>& page, const ColourTable& colours, int x1,
                          int y1, int x2, int y2, void* destination, int pitchBytes, int scale = 1);

}  // namespace crewdesk
