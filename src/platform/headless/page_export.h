#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/screen.h"

namespace crewdesk {

// The page as an 8-bit indexed PNG: pixel value = attribute, with the 16 palette
// entries in force scaled from 6 to 8 bits.
std::vector<std::uint8_t> encodePagePng(const Screen& screen);

// The same for the width x height pixels of the page from (x, y) on, which must lie
// within the page (InternalError otherwise).
std::vector<std::uint8_t> encodePagePng(const Screen& screen, int x, int y, int width, int height);

// Any picture as a PNG, its pixels row by row: one palette index a pixel (the palette's
// 6-bit values scaled to 8 bits), or red, green and blue bytes a pixel. InternalError when
// the pixels are not width x height.
std::vector<std::uint8_t> encodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const Palette& palette);
std::vector<std::uint8_t> encodeRgbPng(int width, int height, std::span<const std::uint8_t> rgb);

// The text grid read back from the page, 30 lines of 80 characters in UTF-8: a cell of
// attribute 0 only is a blank; a cell that is exactly one glyph in one attribute over
// attribute 0 is that character; any other cell is U+FFFD.
std::string pageText(const Screen& screen);
// One line of it (row 1..30), without its line end.
std::string pageRowText(const Screen& screen, int row);

// For each recognised non-blank cell its glyph's attribute as a hex digit, "." for a
// blank cell, "?" for any other.
std::string pageColours(const Screen& screen);

}  // namespace crewdesk
