/*
 * Takes the output of encodePagePng apart by hand and compares it with what was drawn on a Screen.
 * chunksOf walks the file with bigEndian and sorts the chunk contents by type, from which the
 * first test reads size, palette and pixels. The pixel data is expected in a stored deflate block,
 * so the rows can be read without decompressing. The second test covers the limits of the part
 * that may be asked for.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/errors.h"
#include "platform/headless/page_export.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Needs four bytes from at onwards. Each is widened to 32 unsigned bits first, as shifting a high
// byte by 24 would not fit an int.
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// The chunks of a PNG by type (each type once, as the encoder writes them).
std::map<std::string, Bytes> chunksOf(const Bytes& png) {
    std::map<std::string, Bytes> chunks;
    // Starts after the 8-byte signature. A chunk has 12 bytes around its data: length, type and
    // checksum, four each. The 13-byte IHDR at 8 therefore puts the next chunk at 33. Checksums
    // are stepped over, not compared.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        chunks[type] = Bytes(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                             png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    return chunks;
}

TEST(PagePng, APartOfThePageIsCutExactlyWithThePalette) {
    Screen screen;
    // Palette levels run to 63 on the screen and to 255 in the PNG: 63, 31, 0 must come out as
    // 255, 125, 0.
    screen.setPaletteEntry(5, 63, 31, 0);
    // Both corners are included, so this fills three columns and two rows of the 4 by 3 part.
    screen.fillRectangle(10, 20, 12, 21, 5);  // inside the part, touching its top edge
    screen.fillRectangle(9, 20, 9, 25, 7);    // just left of it: must not show
    const Bytes png = encodePagePng(screen, 10, 20, 4, 3);

    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
    std::map<std::string, Bytes> chunks = chunksOf(png);
    // Looking up an absent type yields an empty entry, which the size check then catches.
    const Bytes& header = chunks["IHDR"];
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(bigEndian(header, 0), 4u);
    EXPECT_EQ(bigEndian(header, 4), 3u);
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], 3) << "indexed colour";
    const Bytes& palette = chunks["PLTE"];
    ASSERT_EQ(palette.size(), 48u);
    // Sixteen entries of three bytes make 48, and entry 5 starts at byte 15.
    EXPECT_EQ(Bytes(palette.begin() + 15, palette.begin() + 18), (Bytes{255, 125, 0}));
    EXPECT_TRUE(chunks.contains("IEND"));

    // One stored deflate block after the two bytes of the zlib header.
    const Bytes& data = chunks["IDAT"];
    ASSERT_GE(data.size(), 7u);
    // The block's length is little-endian, unlike the PNG's own numbers, and its complement fills
    // bytes 5 and 6. Here it is 15: three rows of a filter byte and four pixels.
    const std::size_t storedLength = data[3] | (data[4] << 8);
    const Bytes rows(data.begin() + 7,
                     data.begin() + 7 + static_cast<std::ptrdiff_t>(storedLength));
    const Bytes expected = {0, 5, 5, 5, 0,  //
                            0, 5, 5, 5, 0,  //
                            0, 0, 0, 0, 0};
    EXPECT_EQ(rows, expected);
}

TEST(PagePng, PartsBeyondThePageAreRefused) {
    const Screen screen;
    struct Part {
        int x, y, width, height;
    };
    // The page is 640 by 480, so 637 + 4 and 477 + 4 each overshoot by one; an empty part is
    // refused too.
    for (const Part part : {Part{-1, 0, 4, 4}, Part{0, -1, 4, 4}, Part{637, 0, 4, 4},
                            Part{0, 477, 4, 4}, Part{0, 0, 0, 4}, Part{0, 0, 4, 0}}) {
        EXPECT_THROW(encodePagePng(screen, part.x, part.y, part.width, part.height), InternalError)
            << part.x << "," << part.y << " " << part.width << "x" << part.height;
    }
    // 636 + 4 and 476 + 4 end exactly on the page's edges.
    EXPECT_NO_THROW(encodePagePng(screen, 636, 476, 4, 4));
}

}  // namespace
}  // namespace crewdesk
