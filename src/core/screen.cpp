/*
 * Draws text and graphics into one page of palette indices, a byte per pixel, and records what
 * changed so that a display can redraw only that. Text runs from printText through putCharacter
 * and lineEnd, which share a cursor counted from 1; shapes go through setPixel or write runs of
 * the page directly. Code that alters the page reports the rectangle to markChanged, which splits
 * it over bands one text row high. Palette edits touch no pixel and raise a flag of their own.
 * takeChanges hands over the record and starts a new one.
 */
#include "core/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "core/font.h"

namespace crewdesk {

namespace {

// Keeps the low four bits, so a number out of range wraps: 17 becomes 1 and -1 becomes 15.
int clampAttribute(int attribute) {
    return attribute & 15;
}

// Saturates where clampAttribute wraps: 70 becomes 63 and -5 becomes 0, so the narrowing to a byte
// in setPaletteEntry loses nothing.
int clampIntensity(int value) {
    return std::clamp(value, 0, 63);
}

// For each glyph row of 8 bits, the 8 page bytes of that row as one word in memory
// order: 0xFF where the glyph has ink. A character then takes one masked store and
// one comparison per row instead of eight of each.
static_assert(glyphWidth == sizeof(std::uint64_t));
constexpr std::array<std::uint64_t, 256> glyphRowMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (std::size_t bits = 0; bits < masks.size(); ++bits) {
        for (int dx = 0; dx < glyphWidth; ++dx) {
            if ((bits & (0x80u >> dx)) != 0) {
                // The leftmost pixel must land at the lowest address: the low byte of the word on
                // a little-endian machine, the high byte on a big-endian one.
                const int byte = std::endian::native == std::endian::little ? dx : 7 - dx;
                masks[bits] |= std::uint64_t{0xFF} << (8 * byte);
            }
        }
    }
    return masks;
}();

}  // namespace

Screen::Screen()
    : page_(static_cast<std::size_t>(pageWidth) * pageHeight, 0),
      palette_(standardPalette),
      fillVisited_(static_cast<std::size_t>(pageWidth) * pageHeight, 0) {
    // A new page counts as changed throughout, so the first takeChanges makes the display show all
    // of it.
    changes_.paletteChanged = true;
    markChanged(0, 0, pageWidth - 1, pageHeight - 1);
}

// ---------------------------------------------------------------- text

void Screen::setCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, textRows);
    cursorColumn_ = std::clamp(column, 1, textColumns);
}

void Screen::setCursorRow(int row) {
    // The column stays as it is, even one past the last, where a full row leaves it.
    cursorRow_ = std::clamp(row, 1, textRows);
}

void Screen::setColour(int attribute) {
    colour_ = clampAttribute(attribute);
}

void Screen::printText(std::string_view text, bool endLine) {
    // A text that does not fit in the rest of the row starts on the next one, unless it is already
    // at column 1. With 80 columns, 5 characters fit from column 76 (75 + 5 = 80) but not from 77.
    // An empty text never breaks the line.
    if (!text.empty() && cursorColumn_ != 1 &&
        cursorColumn_ - 1 + static_cast<int>(text.size()) > textColumns) {
        lineEnd();
    }
    for (char c : text) {
        // A text longer than a row continues on the next one.
        if (cursorColumn_ > textColumns) {
            lineEnd();
        }
        putCharacter(static_cast<std::uint8_t>(c));
    }
    // A text that ended in the last column has not wrapped yet, so this moves down one row, not
    // two.
    if (endLine) {
        lineEnd();
    }
}

// A blank stands where the minus would, so 5 gives " 5 " and -5 gives "-5 ".
std::string numberText(int value) {
    std::string text = value < 0 ? "-" : " ";
    text += std::to_string(std::abs(value));
    text += ' ';
    return text;
}

// Replaces the first run of '#' with the number, right-aligned; later runs stay as literal text.
// The minus takes a place of the field: "###" gives " 42" for 42, "-42" for -42 and "%1234" for
// 1234. A picture without '#' comes back unchanged.
std::string pictureText(std::string_view picture, int value) {
    const std::size_t fieldStart = picture.find('#');
    if (fieldStart == std::string_view::npos) {
        return std::string(picture);
    }
    std::size_t fieldEnd = fieldStart;
    while (fieldEnd < picture.size() && picture[fieldEnd] == '#') {
        ++fieldEnd;
    }
    const std::size_t width = fieldEnd - fieldStart;
    std::string digits = value < 0 ? "-" : "";
    digits += std::to_string(std::abs(value));
    std::string field;
    if (digits.size() < width) {
        field.assign(width - digits.size(), ' ');
        field += digits;
    } else if (digits.size() > width) {
        field = "%" + digits;  // the field grows and says so
    } else {
        field = digits;
    }
    std::string text(picture.substr(0, fieldStart));
    text += field;
    text += picture.substr(fieldEnd);
    return text;
}

void Screen::printNumber(int value, bool endLine) {
    printText(numberText(value), endLine);
}

void Screen::printPicture(std::string_view picture, int value, bool endLine) {
    printText(pictureText(picture, value), endLine);
}

// Blanks the page and homes the cursor; the current colour and the palette stay.
void Screen::clearScreen() {
    std::fill(page_.begin(), page_.end(), std::uint8_t{0});
    markChanged(0, 0, pageWidth - 1, pageHeight - 1);
    cursorRow_ = 1;
    cursorColumn_ = 1;
}

// Needs the cursor at most at textColumns, which printText ensures by wrapping first; one column
// further, the eight bytes would land outside the page row.
void Screen::putCharacter(std::uint8_t code) {
    // Opaque: the glyph in the current colour, the rest of the cell attribute 0.
    const Glyph& glyph = fontGlyphs[code];
    const int x0 = (cursorColumn_ - 1) * glyphWidth;
    const int y0 = (cursorRow_ - 1) * glyphHeight;
    // The product copies the colour into all eight bytes: 4 becomes 0x0404040404040404. Masking it
    // with a glyph row leaves the colour where there is ink and 0 elsewhere.
    const std::uint64_t ink = 0x0101010101010101u * static_cast<std::uint64_t>(colour_);
    bool changed = false;
    for (int dy = 0; dy < glyphHeight; ++dy) {
        std::uint8_t* row = &page_[static_cast<std::size_t>(y0 + dy) * pageWidth + x0];
        const std::uint64_t value = glyphRowMasks[glyph[dy]] & ink;
        std::uint64_t before = 0;
        // memcpy reads eight page bytes as one word without breaking the alignment or aliasing
        // rules.
        std::memcpy(&before, row, sizeof before);
        changed = changed || before != value;
        std::memcpy(row, &value, sizeof value);
    }
    // Blanks written over blanks (every star wiped at each move) change nothing to show.
    if (changed) {
        markChanged(x0, y0, x0 + glyphWidth - 1, y0 + glyphHeight - 1);
    }
    // After the last column this leaves the cursor one past it; the wrap waits for the next
    // character, so filling a row does not scroll by itself.
    ++cursorColumn_;
}

void Screen::lineEnd() {
    cursorColumn_ = 1;
    // On the last scrolling row the text moves up and the cursor stays.
    if (cursorRow_ == scrollingRows) {
        scrollTextArea();
    } else if (cursorRow_ < textRows) {
        ++cursorRow_;
    }
    // Row 30 lies outside the scrolling area: a line end there stays on it.
}

void Screen::scrollTextArea() {
    const std::size_t rowBytes = static_cast<std::size_t>(pageWidth) * glyphHeight;
    const std::size_t areaBytes = rowBytes * scrollingRows;
    // Source and destination overlap; a forward copy is right because the destination starts
    // first.
    std::copy(page_.begin() + static_cast<std::ptrdiff_t>(rowBytes),
              page_.begin() + static_cast<std::ptrdiff_t>(areaBytes), page_.begin());
    std::fill(page_.begin() + static_cast<std::ptrdiff_t>(areaBytes - rowBytes),
              page_.begin() + static_cast<std::ptrdiff_t>(areaBytes), std::uint8_t{0});
    markChanged(0, 0, pageWidth - 1, scrollingRows * glyphHeight - 1);
}

// ---------------------------------------------------------------- palette

void Screen::setPaletteEntry(int attribute, int red, int green, int blue) {
    PaletteEntry& entry = palette_[static_cast<std::size_t>(clampAttribute(attribute))];
    entry = {static_cast<std::uint8_t>(clampIntensity(red)),
             static_cast<std::uint8_t>(clampIntensity(green)),
             static_cast<std::uint8_t>(clampIntensity(blue))};
    // Pixels hold indices, so an entry can recolour any part of the page and no band is marked for
    // it.
    changes_.paletteChanged = true;
}

void Screen::resetPalette() {
    palette_ = standardPalette;
    changes_.paletteChanged = true;
}

// ---------------------------------------------------------------- graphics

void Screen::setPixel(int x, int y, int attribute) {
    if (x < 0 || x >= pageWidth || y < 0 || y >= pageHeight) {
        return;  // pixels off the page are skipped
    }
    std::uint8_t& pixel = page_[static_cast<std::size_t>(y) * pageWidth + x];
    // An unchanged pixel is not marked, so redrawing a shape in place gives the display no work.
    // The attribute is not masked here; the drawing methods of this file do that first.
    if (pixel != attribute) {
        pixel = static_cast<std::uint8_t>(attribute);
        markChanged(x, y, x, y);
    }
}

void Screen::fillRectangle(int x1, int y1, int x2, int y2, int attribute) {
    // Corners may come in any order and both are included. Clipping a rectangle wholly off the
    // page turns it inside out: x from -10 to -3 gives left 0 and right -3, and nothing is drawn.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), pageWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), pageHeight - 1);
    if (left > right || top > bottom) {
        return;
    }
    const auto value = static_cast<std::uint8_t>(clampAttribute(attribute));
    auto differs = [value](std::uint8_t pixel) { return pixel != value; };
    for (int y = top; y <= bottom; ++y) {
        // Only the part of the row that was not already this colour is marked.
        const auto rowStart = page_.begin() + static_cast<std::ptrdiff_t>(y) * pageWidth;
        const auto first = std::find_if(rowStart + left, rowStart + right + 1, differs);
        if (first == rowStart + right + 1) {
            continue;
        }
        // Searches back from the right edge and always finds something, since first itself
        // differs. base() is one past the pixel found: filling 1 1 3 1 2 1 with 1 gives first 2
        // and base 5, so 2 to 4 are marked.
        const auto last = std::find_if(std::make_reverse_iterator(rowStart + right + 1),
                                       std::make_reverse_iterator(first), differs);
        std::fill(first, last.base(), value);
        markChanged(static_cast<int>(first - rowStart), y,
                    static_cast<int>(last.base() - rowStart) - 1, y);
    }
}

void Screen::plotPoint(int x, int y) {
    setPixel(x, y, colour_);
    // The pen moves even when the point lies off the page and setPixel skipped it.
    pen_.x = x;
    pen_.y = y;
    pen_.fractionX = 128;
    pen_.fractionY = 128;
}

void Screen::drawLine(int x1, int y1, int x2, int y2, int attribute) {
    // Bresenham: both end pixels included, steps of one pixel along the major axis.
    const int value = clampAttribute(attribute);
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    // One error term serves both axes, with dy held negative. From (0,0) to (3,1) it starts at 3 -
    // 1 = 2, and the pixels are (0,0), (1,0), (2,1), (3,1).
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        setPixel(x, y, value);
        // Tested after drawing, so a line whose ends coincide still sets one pixel.
        if (x == x2 && y == y2) {
            break;
        }
        // Taken once, so both tests judge the same error; when both hold, the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void Screen::drawArc(int x, int y, int radius, int attribute, double startAngle, double endAngle) {
    const int value = clampAttribute(attribute);
    // Only the centre is drawn, and the division by radius below never meets zero.
    if (radius <= 0) {
        setPixel(x, y, value);
        return;
    }
    // Angles are in radians. An end below the start is reached by passing angle 0: 4.71 to 1.57
    // becomes 4.71 to 7.85, the right half of the circle.
    if (endAngle < startAngle) {
        endAngle += 2.0 * 3.14159265358979323846;
    }
    // Steps of a quarter pixel along the outline keep it 8-connected, so a fill
    // inside a whole circle cannot leak out. Square pixels: no aspect correction;
    // y grows downwards, so counter-clockwise on screen subtracts the sine.
    const double angleStep = 0.25 / radius;
    // Rounded up so the steps reach the end, while the min below stops the last one from
    // overshooting. Radius 10 over a whole turn takes 6.283 / 0.025, rounded up to 252 steps.
    const auto steps = static_cast<int>(std::ceil((endAngle - startAngle) / angleStep));
    for (int i = 0; i <= steps; ++i) {
        const double angle = std::min(startAngle + i * angleStep, endAngle);
        setPixel(x + static_cast<int>(std::lround(radius * std::cos(angle))),
                 y - static_cast<int>(std::lround(radius * std::sin(angle))), value);
    }
}

// Only the border colour stops the fill; it spreads over every other colour, including pixels
// already in the fill colour. A start off the page or on the border does nothing.
void Screen::paint(int x, int y, int fillAttribute, int borderAttribute) {
    if (x < 0 || x >= pageWidth || y < 0 || y >= pageHeight) {
        return;
    }
    const auto fill = static_cast<std::uint8_t>(clampAttribute(fillAttribute));
    const auto border = static_cast<std::uint8_t>(clampAttribute(borderAttribute));
    auto index = [](int px, int py) { return static_cast<std::size_t>(py) * pageWidth + px; };
    if (page_[index(x, y)] == border) {
        return;
    }
    // Scanline fill with an explicit stack of seeds: a page-sized region needs no
    // recursion, and the visited map keeps any pixel from being filled twice.
    ++fillGeneration_;
    if (fillGeneration_ == 0) {  // wrapped: marks of 256 fills ago would read as this one's
        std::fill(fillVisited_.begin(), fillVisited_.end(), std::uint8_t{0});
        fillGeneration_ = 1;
    }
    const std::uint8_t visited = fillGeneration_;
    fillStack_.clear();
    fillStack_.push_back(static_cast<std::uint32_t>(index(x, y)));
    int changedLeft = pageWidth, changedRight = -1, changedTop = pageHeight, changedBottom = -1;
    // Colour alone cannot tell what is done, since pixels in the fill colour are open too; without
    // the visited mark, neighbouring rows would seed each other forever.
    auto open = [&](int px, int py) {
        const std::size_t i = index(px, py);
        return fillVisited_[i] != visited && page_[i] != border;
    };
    while (!fillStack_.empty()) {
        const std::uint32_t seed = fillStack_.back();
        fillStack_.pop_back();
        const int sy = static_cast<int>(seed / pageWidth);
        int left = static_cast<int>(seed % pageWidth);
        // Another run may have covered this seed while it waited on the stack.
        if (!open(left, sy)) {
            continue;
        }
        while (left > 0 && open(left - 1, sy)) {
            --left;
        }
        int right = left;
        while (right + 1 < pageWidth && open(right + 1, sy)) {
            ++right;
        }
        int runChangedLeft = pageWidth, runChangedRight = -1;
        for (int px = left; px <= right; ++px) {
            const std::size_t i = index(px, sy);
            if (page_[i] != fill) {
                page_[i] = fill;
                runChangedLeft = std::min(runChangedLeft, px);
                runChangedRight = px;
            }
            fillVisited_[i] = visited;
        }
        if (runChangedLeft <= runChangedRight) {
            changedLeft = std::min(changedLeft, runChangedLeft);
            changedRight = std::max(changedRight, runChangedRight);
            changedTop = std::min(changedTop, sy);
            changedBottom = std::max(changedBottom, sy);
        }
        // Each open stretch above or below the run needs one seed, as popping it widens it both
        // ways. With a run from 10 to 20 and a border pixel at 15 in the next row, the seeds are
        // 10 and 16.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= pageHeight) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                if (open(px, ny)) {
                    if (!inRun) {
                        fillStack_.push_back(static_cast<std::uint32_t>(index(px, ny)));
                        inRun = true;
                    }
                } else {
                    inRun = false;
                }
            }
        }
    }
    // If no pixel changed colour, the box is still inside out and must not reach markChanged.
    if (changedLeft <= changedRight) {
        markChanged(changedLeft, changedTop, changedRight, changedBottom);
    }
}

// ---------------------------------------------------------------- change tracking

void PageRectangle::include(int left, int top, int right, int bottom) {
    x1 = std::min(x1, left);
    y1 = std::min(y1, top);
    x2 = std::max(x2, right);
    y2 = std::max(y2, bottom);
}

bool ScreenChanges::pageChanged() const {
    return std::any_of(bands.begin(), bands.end(),
                       [](const PageRectangle& band) { return !band.empty(); });
}

// One box around all the bands; unchanged bands between two changed ones fall inside it.
PageRectangle ScreenChanges::bounds() const {
    PageRectangle all;
    for (const PageRectangle& band : bands) {
        if (!band.empty()) {
            all.include(band.x1, band.y1, band.x2, band.y2);
        }
    }
    return all;
}

// Callers pass rectangles already inside the page.
void Screen::markChanged(int x1, int y1, int x2, int y2) {
    // With bands 16 pixels high, rows 10 to 40 go to band 0 as 10..15, band 1 as 16..31 and band 2
    // as 32..40. Distant changes thus stay apart. A row off the page would index past the bands.
    for (int band = y1 / glyphHeight; band <= y2 / glyphHeight; ++band) {
        const int top = std::max(y1, band * glyphHeight);
        const int bottom = std::min(y2, band * glyphHeight + glyphHeight - 1);
        changes_.bands[static_cast<std::size_t>(band)].include(x1, top, x2, bottom);
    }
}

// The caller must show what it takes, because the next call reports only later changes.
ScreenChanges Screen::takeChanges() {
    ScreenChanges taken = changes_;
    changes_ = ScreenChanges{};
    return taken;
}

}  // namespace crewdesk
