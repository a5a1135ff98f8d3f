#include "core/page_cells.h"

#include <cstring>
#include <map>

#include "core/font.h"

namespace crewdesk {

namespace {

class GlyphIndex {
  public:
    GlyphIndex() {
        // Printable ASCII first, so that a glyph shared with another code reads as
        // the character a reader expects.
        for (int code = 32; code < 127; ++code) {
            add(code);
        }
        for (int code = 1; code < 256; ++code) {
            add(code);
        }
    }
    std::optional<std::uint8_t> find(const Glyph& glyph) const {
        const auto found = byGlyph_.find(glyph);
        if (found == byGlyph_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

  private:
    void add(int code) {
        byGlyph_.emplace(fontGlyphs[static_cast<std::size_t>(code)],
                         static_cast<std::uint8_t>(code));
    }
    std::map<Glyph, std::uint8_t> byGlyph_;
};

static_assert(glyphWidth == sizeof(std::uint64_t), "a pixel row of a cell is read as eight bytes");

// Made once and never destroyed: the core registers no destructor to run at exit.
const GlyphIndex& glyphIndex() {
    static const GlyphIndex* const index = new GlyphIndex;
    return *index;
}

}  // namespace

PageCell readPageCell(const Screen& screen, int row, int column) {
    PageCell reading;
    Glyph glyph{};
    int ink = 0;
    const int left = (column - 1) * glyphWidth;
    const int top = (row - 1) * glyphHeight;
    const std::uint8_t* pixels = screen.page().data();
    for (int dy = 0; dy < glyphHeight; ++dy) {
        const std::uint8_t* line = pixels + (top + dy) * pageWidth + left;
        // Most of a cell's pixel rows are blank: eight at once.
        std::uint64_t eight = 0;
        std::memcpy(&eight, line, sizeof eight);
        if (eight == 0) {
            continue;
        }
        for (int dx = 0; dx < glyphWidth; ++dx) {
            const int value = line[dx];
            if (value == 0) {
                continue;
            }
            if (ink != 0 && value != ink) {
                return reading;  // two inks: no character
            }
            ink = value;
            glyph[static_cast<std::size_t>(dy)] |= static_cast<std::uint8_t>(0x80u >> dx);
        }
    }
    if (ink == 0) {
        reading.blank = true;
        return reading;
    }
    reading.code = glyphIndex().find(glyph);
    reading.attribute = ink;
    return reading;
}

}  // namespace crewdesk
