#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/screen.h"
#include "core/text_encoding.h"
#include "platform/window/open_path.h"

// The page's side of the seam, in crewdeskPage (page/page.js). Events cross as one number:
// the kind in the top byte, a character's Unicode code point or a key's PC scan code below;
// a pointer press (kind 4, a click or a tap on the canvas) gives its text cell there as
// row << 8 | column, row 0..29 and column 0..79 from the top left.
// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, crewdesk_next_event, (), { return crewdeskPage.nextEvent(); });
EM_ASYNC_JS(void, crewdesk_wait_event, (), { await crewdeskPage.waitEvent(); });
EM_JS(char*, crewdesk_take_drop, (), {
    const name = crewdeskPage.takeDrop();
    if (name === null) {
        return 0;
    }
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
EM_JS(int, crewdesk_scale, (), { return crewdeskPage.scale(); });
EM_JS(void, crewdesk_show, (const void* pixels, int width, int height, int x, int y, int w, int h),
      { crewdeskPage.show(pixels, width, height, x, y, w, h); });
EM_JS(void, crewdesk_beep, (double frequency, double ticks),
      { crewdeskPage.beep(frequency, ticks); });
EM_JS(void, crewdesk_set_title, (const char* title),
      { crewdeskPage.setTitle(UTF8ToString(title)); });
EM_JS(void, crewdesk_file_saved, (const char* campaign, const char* backup),
      { crewdeskPage.fileSaved(UTF8ToString(campaign), UTF8ToString(backup)); });
EM_JS(void, crewdesk_ended, (), { crewdeskPage.ended(); });
EM_JS(void, crewdesk_announce, (const char* text),
      { crewdeskPage.announce(UTF8ToString(text)); });
// Milliseconds since 1970 UTC; the local time's minutes east of UTC at that moment (a
// Date's offset counts the other way).
EM_JS(double, crewdesk_now, (), { return Date.now(); });
EM_JS(int, crewdesk_utc_offset, (double milliseconds),
      { return -Math.round(new Date(milliseconds).getTimezoneOffset()); });
// clang-format on

namespace crewdesk {

namespace {

enum EventKind : int { character = 1, extended = 2, openRequest = 3, pointer = 4 };

// ImageData's byte order: red, green, blue, alpha; the window's tables are 0xAARRGGBB.
ColourTable canvasColours(const Palette& palette) {
    ColourTable colours = colourTableFor(palette);
    for (std::uint32_t& colour : colours) {
        // Red and blue change places while alpha and green stay: 0xFF112233 becomes 0xFF332211,
        // which WebAssembly's little-endian memory holds as the bytes 11 22 33 FF.
        colour = (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
    }
    return colours;
}

// A character typed: its code page 437 code, or none for one the code page lacks. The page
// sends Enter, Backspace, Tab and Escape as their control codes.
std::optional<Key> characterKey(int codePoint) {
    if (codePoint == keys::enter || codePoint == keys::backspace || codePoint == keys::tab ||
        codePoint == keys::escape) {
        return Key::character(static_cast<std::uint8_t>(codePoint));
    }
    if (codePoint < 32 || codePoint == 127) {
        return std::nullopt;
    }
    if (const std::optional<std::uint8_t> code =
            cp437FromUnicode(static_cast<char32_t>(codePoint))) {
        return Key::character(*code);
    }
    return std::nullopt;
}

// The key a character, extended key or pointer event stands for, or none.
std::optional<Key> keyOfEvent(int event) {
    const int value = event & 0xFFFFFF;
    switch (event >> 24) {
        case character:
            return characterKey(value);
        case extended:
            return Key::extended(static_cast<std::uint8_t>(value));
        case pointer:
            if (const Key key = pointerKeyOfCell(value); !key.isNone()) {
                return key;
            }
            return std::nullopt;  // off the grid
        default:
            return std::nullopt;
    }
}

}  // namespace

WebPlatform::WebPlatform(std::string directory)
    : directory_(std::move(directory)), refresh_(canvasColours) {}

std::optional<Key> WebPlatform::takeKey() {
    for (;;) {
        const int event = crewdesk_next_event();
        if (event < 0) {
            return std::nullopt;
        }
        if (event >> 24 == openRequest) {
            char* name = crewdesk_take_drop();
            if (name == nullptr) {
                continue;
            }
            const std::string path = directory_ + "/" + name;
            std::free(name);
            // The page copied it into its own directory: a file.
            handedOut_ = openRequestForDrop(path, PathKind::file);
            return Key::openRequest();
        }
        if (const std::optional<Key> key = keyOfEvent(event)) {
            return key;
        }
        // Nothing the program can take (a character the code page lacks): the next one.
    }
}

// A key already waiting is returned without a redraw, so a run of them is drawn once, when it has
// been used up. The wait can also end without a key, as after a new canvas size; the caller then
// gets Key::none().
Key WebPlatform::readKey(Screen& screen) {
    if (const std::optional<Key> key = takeKey()) {
        return *key;
    }
    refresh(screen);
    crewdesk_wait_event();
    return takeKey().value_or(Key::none());
}

std::optional<OpenRequest> WebPlatform::takeOpenRequest() {
    return std::exchange(handedOut_, std::nullopt);
}

void WebPlatform::beep(double frequencyHz, double ticks) {
    crewdesk_beep(frequencyHz, ticks);
}

void WebPlatform::setTitle(const std::string& title) {
    crewdesk_set_title(title.c_str());
}

void WebPlatform::fileSaved(const std::string& campaign, const std::string& backup) {
    crewdesk_file_saved(campaign.c_str(), backup.c_str());
}

void WebPlatform::announce(const std::string& text) {
    crewdesk_announce(text.c_str());
}

WallTime WebPlatform::wallClock() {
    const double milliseconds = crewdesk_now();
    return {static_cast<std::int64_t>(std::floor(milliseconds / 1000.0)),
            crewdesk_utc_offset(milliseconds)};
}

void WebPlatform::ended() {
    crewdesk_ended();
}

void WebPlatform::refresh(Screen& screen) {
    const int scale = crewdesk_scale();
    const int width = pageWidth * scale;
    const int height = pageHeight * scale;
    if (pixels_.size() != static_cast<std::size_t>(width) * height) {
        pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    }
    refresh_.place({scale, 0, 0, pageWidth, pageHeight});  // the canvas is the page's size
    const RefreshFrame& frame =
        refresh_.refresh(screen, pixels_.data(), width * static_cast<int>(sizeof(std::uint32_t)));
    if (frame.whole) {
        crewdesk_show(pixels_.data(), width, height, 0, 0, width, height);
        return;
    }
    for (std::size_t i = 0; i < frame.count; ++i) {
        const WindowArea& area = frame.areas[i];
        crewdesk_show(pixels_.data(), width, height, area.x, area.y, area.width, area.height);
    }
}

}  // namespace crewdesk
