/*
 * Turns the page of a Screen, or any picture, into PNG bytes, and reads the text grid back from
 * the page as characters or attribute digits. The PNG calls meet in encodePng, which builds the
 * file in memory chunk by chunk; its image data goes through zlibStored, so no compression library
 * is needed and equal pixels give equal bytes. The text calls look at one cell at a time through
 * readPageCell and only choose what to write for it. Nothing here changes the Screen.
 */
#include "platform/headless/page_export.h"

#include <array>

#include "core/errors.h"
#include "core/page_cells.h"
#include "core/text_encoding.h"

namespace crewdesk {

namespace {

// ------------------------------------------------------------ PNG

class Crc32 {
  public:
    // Entry n holds the CRC of the single byte n worked out bit by bit, so that of() needs one
    // lookup a byte instead of eight steps.
    Crc32() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                // The bits go lowest first, hence the right shift and the polynomial in its
                // reversed form.
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table_[n] = c;
        }
    }
    // The register starts with all bits set and is inverted at the end, as PNG's CRC requires;
    // empty data therefore gives 0.
    std::uint32_t of(const std::uint8_t* data, std::size_t size) const {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < size; ++i) {
            c = table_[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
        }
        return c ^ 0xFFFFFFFFu;
    }

  private:
    std::array<std::uint32_t, 256> table_{};
};

// PNG stores its numbers highest byte first: 640 becomes 00 00 02 80.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts the data alone but the CRC covers type and data, so the two are joined before
// the sum is taken. The type must have at least four characters, as four are read.
void appendChunk(std::vector<std::uint8_t>& png, const char* type,
                 const std::vector<std::uint8_t>& data, const Crc32& crc) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    appendBigEndian(png, crc.of(typed.data(), typed.size()));
}

// zlib stream of stored (uncompressed) deflate blocks: exact and dependency-free.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01};
    // A stored block gives its length in 16 bits, so longer data is split: a 640x480 indexed page
    // has 480 * 641 = 307680 bytes, which make four full blocks and one of 45540.
    constexpr std::size_t blockLimit = 65535;
    std::size_t at = 0;
    // The test comes last so that empty data still gets one block, of size 0 and marked as the
    // last.
    do {
        const std::size_t size = std::min(blockLimit, raw.size() - at);
        const bool last = at + size == raw.size();
        // The lowest bit marks the last block, and the zero bits above it say that the block is
        // stored.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        // The length is followed by its complement, both low byte first; a decoder rejects the
        // block when they disagree.
        out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 of the raw bytes, not of the blocks. Reducing at each step keeps both sums below
    // 65521, so b fits the upper half of the result. Unlike the block lengths it is written
    // highest byte first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

// An 8-bit PNG of the pixels, row by row, bytesPerPixel each; the palette (RGB triples)
// only for the indexed colour type.
std::vector<std::uint8_t> encodePng(int width, int height, std::uint8_t colourType,
                                    int bytesPerPixel, std::span<const std::uint8_t> pixels,
                                    const std::vector<std::uint8_t>& palette) {
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    // The row copies below rely on this exact size; with fewer pixels they would read past the
    // end.
    if (width < 1 || height < 1 || pixels.size() != rowBytes * static_cast<std::size_t>(height)) {
        throw InternalError("the pixels do not make the picture of a PNG");
    }
    static const Crc32 crc;
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8-bit, no interlace
    appendChunk(png, "IHDR", header, crc);
    // The palette has to come before the image data.
    if (!palette.empty()) {
        appendChunk(png, "PLTE", palette, crc);
    }
    std::vector<std::uint8_t> raw;
    // Each row takes one byte more than its pixels, for the filter type.
    raw.reserve(static_cast<std::size_t>(height) * (rowBytes + 1));
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        raw.push_back(0);  // filter type none
        const auto rowStart = pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        raw.insert(raw.end(), rowStart, rowStart + static_cast<std::ptrdiff_t>(rowBytes));
    }
    appendChunk(png, "IDAT", zlibStored(raw), crc);
    appendChunk(png, "IEND", {}, crc);
    return png;
}

}  // namespace

std::vector<std::uint8_t> encodePagePng(const Screen& screen) {
    return encodePagePng(screen, 0, 0, pageWidth, pageHeight);
}

std::vector<std::uint8_t> encodePagePng(const Screen& screen, int x, int y, int width, int height) {
    // The right and lower edges are exclusive: on a page 640 wide, x = 600 with width 40 passes
    // and x = 601 does not.
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > pageWidth ||
        y + height > pageHeight) {
        throw InternalError("no such part of the page to write as a PNG");
    }
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(height) * static_cast<std::size_t>(width));
    const std::vector<std::uint8_t>& page = screen.page();
    for (int row = y; row < y + height; ++row) {
        // The page is stored row after row, one byte a pixel, so a part of it is cut out one row
        // at a time.
        const auto rowStart = page.begin() + static_cast<std::ptrdiff_t>(row) * pageWidth + x;
        indices.insert(indices.end(), rowStart, rowStart + width);
    }
    return encodeIndexedPng(width, height, indices, screen.palette());
}

std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const Palette& palette) {
    std::vector<std::uint8_t> entries;
    // Entries keep their order, since a pixel's value is the place of its colour in this list.
    for (const PaletteEntry& entry : palette) {
        entries.push_back(eightBitIntensity(entry.red));
        entries.push_back(eightBitIntensity(entry.green));
        entries.push_back(eightBitIntensity(entry.blue));
    }
    // Colour type 3 is PNG's indexed one, with one byte a pixel.
    return encodePng(width, height, 3, 1, indices, entries);
}

std::vector<std::uint8_t> encodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb) {
    // Colour type 2 is plain RGB; the empty palette makes encodePng leave out the PLTE chunk.
    return encodePng(width, height, 2, 3, rgb, {});
}

std::string pageRowText(const Screen& screen, int row) {
    std::string text;
    // Rows and columns count from 1 here, while encodePagePng counts pixels from 0.
    for (int column = 1; column <= textColumns; ++column) {
        const PageCell cell = readPageCell(screen, row, column);
        if (cell.blank) {
            text.push_back(' ');
        } else if (cell.code) {
            // Code 0 becomes a space, so the text never gets a NUL from it.
            appendUtf8(text, *cell.code == 0 ? U' ' : unicodeFromCp437(*cell.code));
        } else {
            appendUtf8(text, 0xFFFD);
        }
    }
    return text;
}

std::string pageText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= textRows; ++row) {
        // The last row gets a line end too.
        text += pageRowText(screen, row);
        text.push_back('\n');
    }
    return text;
}

std::string pageColours(const Screen& screen) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    for (int row = 1; row <= textRows; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            const PageCell cell = readPageCell(screen, row, column);
            if (cell.blank) {
                text.push_back('.');
            } else if (cell.code) {
                // The mask keeps the index within the sixteen digits; attribute 10 gives 'a'.
                text.push_back(hexDigits[cell.attribute & 15]);
            } else {
                text.push_back('?');
            }
        }
        text.push_back('\n');
    }
    return text;
}

}  // namespace crewdesk
