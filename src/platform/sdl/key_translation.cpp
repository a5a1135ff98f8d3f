#include "platform/sdl/key_translation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text_encoding.h"

namespace crewdesk {

namespace {

struct ExtendedKey {
    SDL_Scancode scancode;
    std::uint8_t pcScanCode;
};

// By physical key: PC scan codes name keys, not the characters printed on them.
constexpr std::array<ExtendedKey, 22> extendedKeys = {{
    {SDL_SCANCODE_F1, keys::scanF1},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, keys::scanF10},
    {SDL_SCANCODE_F11, keys::scanF11},
    {SDL_SCANCODE_F12, keys::scanF12},
    {SDL_SCANCODE_UP, keys::scanUp},
    {SDL_SCANCODE_DOWN, keys::scanDown},
    {SDL_SCANCODE_LEFT, keys::scanLeft},
    {SDL_SCANCODE_RIGHT, keys::scanRight},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83},
}};

// The keypad's digits with Num Lock off are the PC's cursor keys; with Num Lock on
// they type digits through text input.
constexpr std::array<ExtendedKey, 10> keypadCursorKeys = {{
    {SDL_SCANCODE_KP_8, keys::scanUp},
    {SDL_SCANCODE_KP_2, keys::scanDown},
    {SDL_SCANCODE_KP_4, keys::scanLeft},
    {SDL_SCANCODE_KP_6, keys::scanRight},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
}};

// Text a keypad key press may also send as text input, in the order of
// keypadCursorKeys.
constexpr std::array<const char*, 10> keypadDigitTexts = {"8", "2", "4", "6", "7",
                                                          "9", "1", "3", "0", "."};

// The code page 437 codes of text input, in order. Characters the code page lacks and
// malformed bytes are left out, and so are control characters: those keys come from
// key presses, and must not arrive twice.
std::vector<std::uint8_t> codesOfText(std::string_view text) {
    std::vector<std::uint8_t> codes;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::optional<char32_t> character = decodeUtf8(text, position);
        if (!character || *character < 32 || *character == 127) {
            continue;
        }
        if (const std::optional<std::uint8_t> code = cp437FromUnicode(*character)) {
            codes.push_back(*code);
        }
    }
    return codes;
}

KeyTranslation translateKeyPress(const SDL_KeyboardEvent& press, KeyTranslationState& state) {
    KeyTranslation result;
    const SDL_Keysym& keysym = press.keysym;
    const bool altHeld = (keysym.mod & KMOD_ALT) != 0;

    if (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) {
        if (altHeld) {
            // Holding Alt+Enter must not flip the window back and forth.
            result.toggleFullscreen = press.repeat == 0;
        } else {
            result.keys.push_back(Key::character(keys::enter));
        }
        return result;
    }
    switch (keysym.sym) {
        case SDLK_BACKSPACE:
            result.keys.push_back(Key::character(keys::backspace));
            return result;
        case SDLK_TAB:
            result.keys.push_back(Key::character(keys::tab));
            return result;
        case SDLK_ESCAPE:
            result.keys.push_back(Key::character(keys::escape));
            return result;
        default:
            break;
    }
    if (keysym.scancode == SDL_SCANCODE_KP_PLUS) {
        result.keys.push_back(Key::character(keys::plus));
        state.textToDrop = "+";
        return result;
    }
    if (keysym.scancode == SDL_SCANCODE_KP_MINUS) {
        result.keys.push_back(Key::character(keys::minus));
        state.textToDrop = "-";
        return result;
    }
    for (const ExtendedKey& key : extendedKeys) {
        if (key.scancode == keysym.scancode) {
            result.keys.push_back(Key::extended(key.pcScanCode));
            return result;
        }
    }
    if ((keysym.mod & KMOD_NUM) == 0) {
        for (std::size_t i = 0; i < keypadCursorKeys.size(); ++i) {
            if (keypadCursorKeys[i].scancode == keysym.scancode) {
                result.keys.push_back(Key::extended(keypadCursorKeys[i].pcScanCode));
                state.textToDrop = keypadDigitTexts[i];
                return result;
            }
        }
    }
    return result;
}

KeyTranslation translateText(const SDL_TextInputEvent& input, KeyTranslationState& state) {
    KeyTranslation result;
    const std::string text = input.text;
    if (!state.textToDrop.empty() && text == state.textToDrop) {
        state.textToDrop.clear();
        return result;
    }
    state.textToDrop.clear();
    for (const std::uint8_t code : codesOfText(text)) {
        result.keys.push_back(Key::character(code));
    }
    return result;
}

}  // namespace

KeyTranslation translateEvent(const SDL_Event& event, KeyTranslationState& state) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // The text of an earlier press that never came (text input off, or a key
            // with no text) must not swallow the text of this one.
            state.textToDrop.clear();
            return translateKeyPress(event.key, state);
        case SDL_TEXTINPUT:
            return translateText(event.text, state);
        case SDL_QUIT: {
            KeyTranslation result;
            result.keys.push_back(Key::closeRequest());
            return result;
        }
        case SDL_DROPFILE: {
            KeyTranslation result;
            if (event.drop.file != nullptr) {
                result.droppedFile = event.drop.file;
            }
            return result;
        }
        default:
            return {};
    }
}

}  // namespace crewdesk
