#pragma once

#include <cstdint>
#include <optional>

#include "core/screen.h"

namespace crewdesk {

// One text cell read back from the page's pixels, as a reader of the screen sees it: blank
// (attribute 0 only), one glyph of the font in one attribute over attribute 0 (its code
// page 437 code; a glyph two codes share reads as the printable ASCII one), or neither
// (a picture, two inks: no code).
struct PageCell {
    bool blank = false;
    std::optional<std::uint8_t> code;
    int attribute = 0;  // the glyph's, when there is one
};

// The cell at row 1..30, column 1..80.
PageCell readPageCell(const Screen& screen, int row, int column);

}  // namespace crewdesk
