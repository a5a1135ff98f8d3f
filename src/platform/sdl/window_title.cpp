/*
 * Builds a window title in UTF-8 from a disk name held as code page 437 bytes, and leaves the
 * separator out when there is no name.
 */
#include "platform/sdl/window_title.h"

#include <cstdint>

#include "platform/cp437.h"

namespace crewdesk {

namespace {

void appendUtf8(std::string& text, char32_t character) {
    const auto value = static_cast<std::uint32_t>(character);
    if (value < 0x80) {
        text.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        // U+00E9 takes two bytes: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
        text.push_back(static_cast<char>(0xC0 | (value >> 6)));
        text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        // Code page 437 reaches no further than the Basic Multilingual Plane.
        text.push_back(static_cast<char>(0xE0 | (value >> 12)));
        text.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace

std::string windowTitle(const std::string& diskName) {
    std::string title = "CREWDESK";
    if (diskName.empty()) {
        return title;
    }
    title += " - ";
    for (const char byte : diskName) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed.
        appendUtf8(title, unicodeFromCp437(static_cast<std::uint8_t>(byte)));
    }
    return title;
}

}  // namespace crewdesk
