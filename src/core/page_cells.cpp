#include "core/page_cells.h"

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

const GlyphIndex& glyphIndex() {
    static const GlyphIndex index;
    return index;
}

}  // namespace

PageCell readPageCell(const Screen& screen, int row, int column) {
    PageCell reading;
    Glyph glyph{};
    int ink = 0;
    const int left = (column - 1) * glyphWidth;
    const int top = (row - 1) * glyphHeight;
    for (int dy = 0; dy < glyphHeight; ++dy) {
        for (int dx = 0; dx < glyphWidth; ++dx) {
            const int value = screen.pixel(left + dx, top + dy);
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
