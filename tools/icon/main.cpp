// crewdesk-icon SIZE OUT.png: the program's icon (drawIcon, 64x64) as a SIZE x SIZE PNG
// for the desktop's icon theme. Whole multiples of 64 keep its pixels, each made a square
// of them, in its palette; smaller sizes average the pixels each one covers. The build
// runs it for every size it installs.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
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

std::vector<std::uint8_t> enlarged(const IconImage& icon, int size) {
    const int factor = size / drawnSize;
    std::vector<std::uint8_t> indices;
    indices.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            indices.push_back(icon.attributeAt(x / factor, y / factor));
        }
    }
    return encodeIndexedPng(size, size, indices, icon.palette);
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

}  // namespace
}  // namespace crewdesk

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view sizeText = argc == 3 ? argv[1] : "";
    const auto [end, parseError] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    const bool sizeValid = parseError == std::errc() && end == sizeText.data() + sizeText.size() &&
                           size >= 1 && size <= 1024 &&
                           (size <= crewdesk::drawnSize || size % crewdesk::drawnSize == 0);
    if (!sizeValid) {
        std::fprintf(stderr,
                     "usage: crewdesk-icon SIZE OUT.png   (SIZE up to 64, or a multiple of 64)\n");
        return 2;
    }
    try {
        const crewdesk::IconImage icon = crewdesk::drawIcon();
        const std::vector<std::uint8_t> png = size >= crewdesk::drawnSize
                                                  ? crewdesk::enlarged(icon, size)
                                                  : crewdesk::reduced(icon, size);
        if (!crewdesk::writeWholeFile(argv[2],
                                      {reinterpret_cast<const char*>(png.data()), png.size()})) {
            std::fprintf(stderr, "crewdesk-icon: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crewdesk-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
