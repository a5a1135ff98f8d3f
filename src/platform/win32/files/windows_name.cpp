/*
 * Tests an entry name in a fixed order and returns the first reason to refuse it, or an empty view
 * when none applies. Emptiness is tested first because the later look at the last character needs
 * one. Device names are compared by stem, so an extension does not hide them. The reasons are
 * string literals, so the view outlives the call.
 */
#include "platform/win32/files/windows_name.h"

#include <array>
#include <cstdint>

#include "core/file_name.h"

namespace crewdesk {

namespace {

constexpr std::string_view refusedCharacters = "/\\:*?\"<>|";
// Code page 437's superscript two: Windows reads COM² and LPT² as devices too.
constexpr char superscriptTwo = static_cast<char>(0xFD);

bool isReservedDevice(std::string_view name) {
    // The part before the first dot, without the spaces Windows drops before it.
    std::string_view stem = name.substr(0, name.find('.'));
    // "nul  .txt" is cut to "nul"; a stem of spaces alone ends empty and matches no device.
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view device : plain) {
        if (equalIgnoringAsciiCase(stem, device)) {
            return true;
        }
    }
    // Four characters exactly, so stem[3] exists below; COM and COM10 pass as ordinary names.
    if (stem.size() != 4) {
        return false;
    }
    const std::string_view prefix = stem.substr(0, 3);
    if (!equalIgnoringAsciiCase(prefix, "COM") && !equalIgnoringAsciiCase(prefix, "LPT")) {
        return false;
    }
    const char digit = stem[3];
    return (digit >= '1' && digit <= '9') || digit == superscriptTwo;
}

}  // namespace

std::string_view windowsNameProblem(std::string_view name) {
    if (name.empty()) {
        return "an empty name";
    }
    for (const char c : name) {
        // Where char is signed, 0xFD is negative and, without the cast, would count as a control
        // code.
        if (static_cast<std::uint8_t>(c) < 0x20) {
            return "a control code in the name";
        }
        if (refusedCharacters.find(c) != std::string_view::npos) {
            return "a character Windows refuses in names";
        }
    }
    if (name.back() == ' ' || name.back() == '.') {
        return "a name ending in a space or a dot";
    }
    if (isReservedDevice(name)) {
        return "the name of a device";
    }
    return {};
}

}  // namespace crewdesk
