// crewdesk-icon SIZE OUT.png: the program's icon (drawIcon, 64x64) as a SIZE x SIZE PNG
// for the desktop's icon theme; crewdesk-icon --ico OUT.ico: the same at the sizes Windows
// shows, as one icon file for the programs' resources; crewdesk-icon --maskable SIZE OUT.png:
// the icon at half the side in the middle of a field of the page's background, for the web
// page's manifest, whose systems may cut any shape out of the middle four fifths. Whole multiples
// of 64 keep its pixels, each made a square of them, in its palette; smaller sizes average the
// pixels each one covers. The build runs it for every size it installs.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/palette.h"
#include "platform/headless/page_export.h"
#include "platform/headless/system_files.h"
#include "program/icon.h"

namespace crewdesk {
namespace {

constexpr int drawnSize = IconImage::size;

// margin: pixels of attribute 0 (the page's background) on each side of the drawing.
std::vector<std::uint8_t> enlarged(const IconImage& icon, int size, int margin = 0) {
    const int factor = (size - 2 * margin) / drawnSize;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const auto inside = [margin, size](int at) { return at >= margin && at < size - margin; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            indices.push_back(inside(x) && inside(y)
                                  ? icon.attributeAt((x - margin) / factor, (y - margin) / factor)
                                  : 0);
        }
    }
    return encodeIndexedPng(size, size, indices, icon.palette);
}

// Half the side keeps the frame's corners (at 0.354 of the side from the middle) inside
// the circle of 0.4 that a mask keeps.
std::vector<std::uint8_t> maskable(const IconImage& icon, int size) {
    return enlarged(icon, size, size / 4);
}

// Each pixel of the smaller picture is the mean colour of the part of the drawing it
// covers, weighted by how much of each drawn pixel lies in it.
std::vector<std::uint8_t> reduced(const IconImage& icon, int size) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
    // In units of 1/size of a drawn pixel, a pixel of the result spans drawnSize units.
    const auto overlap = [size](int drawn, int target) {
        const int start = std::max(drawn * size, target * drawnSize);
        const int end = std::min((drawn + 1) * size, (target + 1) * drawnSize);
        return std::max(end - start, 0);
    };
    for (int ty = 0; ty < size; ++ty) {
        for (int tx = 0; tx < size; ++tx) {
            double sums[3] = {0, 0, 0};
            double weights = 0;
            for (int y = ty * drawnSize / size; y < drawnSize && y * size < (ty + 1) * drawnSize;
                 ++y) {
                for (int x = tx * drawnSize / size;
                     x < drawnSize && x * size < (tx + 1) * drawnSize; ++x) {
                    const double weight = overlap(x, tx) * overlap(y, ty);
                    const PaletteEntry& entry = icon.palette[icon.attributeAt(x, y)];
                    sums[0] += weight * eightBitIntensity(entry.red);
                    sums[1] += weight * eightBitIntensity(entry.green);
                    sums[2] += weight * eightBitIntensity(entry.blue);
                    weights += weight;
                }
            }
            for (const double sum : sums) {
                rgb.push_back(static_cast<std::uint8_t>(sum / weights + 0.5));
            }
        }
    }
    return encodeRgbPng(size, size, rgb);
}

std::vector<std::uint8_t> iconPng(const IconImage& icon, int size) {
    return size >= drawnSize ? enlarged(icon, size) : reduced(icon, size);
}

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// An icon file of PNG images (which Windows reads since Vista): the directory of the
// images, then each one.
std::vector<std::uint8_t> icoFile(const IconImage& icon) {
    constexpr int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    constexpr int count = static_cast<int>(std::size(sizes));
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : sizes) {
        images.push_back(iconPng(icon, size));
    }
    std::vector<std::uint8_t> out;
    appendLittleEndian(out, 0, 2);  // reserved
    appendLittleEndian(out, 1, 2);  // an icon, not a cursor
    appendLittleEndian(out, count, 2);
    std::uint32_t offset = 6 + 16 * count;
    for (int i = 0; i < count; ++i) {
        const auto side = static_cast<std::uint32_t>(sizes[i] == 256 ? 0 : sizes[i]);
        appendLittleEndian(out, side, 1);  // width; 0 stands for 256
        appendLittleEndian(out, side, 1);  // height
        appendLittleEndian(out, 0, 1);     // no palette of its own
        appendLittleEndian(out, 0, 1);     // reserved
        appendLittleEndian(out, 1, 2);     // planes
        appendLittleEndian(out, 32, 2);    // bits per pixel
        const auto length = static_cast<std::uint32_t>(images[i].size());
        appendLittleEndian(out, length, 4);
        appendLittleEndian(out, offset, 4);
        offset += length;
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

}  // namespace
}  // namespace crewdesk

namespace {

// Writes what make() draws to path; the exit status.
template <typename Make>
int writeDrawn(const char* path, Make make) {
    try {
        const std::vector<std::uint8_t> bytes = make();
        if (!crewdesk::writeWholeFile(
                path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
            std::fprintf(stderr, "crewdesk-icon: cannot write %s\n", path);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewdesk-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--ico") {
        return writeDrawn(argv[2], [] { return crewdesk::icoFile(crewdesk::drawIcon()); });
    }
    const bool asMaskable = argc == 4 && std::string_view(argv[1]) == "--maskable";
    const int sizeArgument = asMaskable ? 2 : 1;
    const int sizeStep = asMaskable ? 2 * crewdesk::drawnSize : crewdesk::drawnSize;
    int size = 0;
    const std::string_view sizeText = argc == sizeArgument + 2 ? argv[sizeArgument] : "";
    const auto [end, parseError] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    const bool sizeValid = parseError == std::errc() && end == sizeText.data() + sizeText.size() &&
                           size >= 1 && size <= 1024 &&
                           (size % sizeStep == 0 || (!asMaskable && size <= sizeStep));
    if (!sizeValid) {
        std::fprintf(stderr,
                     "usage: crewdesk-icon SIZE OUT.png   (SIZE up to 64, or a multiple of 64)\n"
                     "       crewdesk-icon --ico OUT.ico\n"
                     "       crewdesk-icon --maskable SIZE OUT.png   (SIZE a multiple of 128)\n");
        return 2;
    }
    const char* out = argv[sizeArgument + 1];
    if (asMaskable) {
        return writeDrawn(out, [size] { return crewdesk::maskable(crewdesk::drawIcon(), size); });
    }
    return writeDrawn(out, [size] { return crewdesk::iconPng(crewdesk::drawIcon(), size); });
}
