#include "platform/win32/window/key_messages.h"

#include <array>
#include <optional>

#include "core/text_encoding.h"

namespace crewdesk {

namespace {

struct ExtendedKey {
    std::uint32_t virtualKey;
    std::uint8_t pcScanCode;
};

// The keys of the PC's extended set, by Windows' virtual key; F2..F9 follow F1.
constexpr std::array<ExtendedKey, 10> cursorKeys = {{
    {virtualKeys::up, keys::scanUp},
    {virtualKeys::down, keys::scanDown},
    {virtualKeys::left, keys::scanLeft},
    {virtualKeys::right, keys::scanRight},
    {virtualKeys::home, 71},
    {virtualKeys::pageUp, 73},
    {virtualKeys::end, 79},
    {virtualKeys::pageDown, 81},
    {virtualKeys::insert, 82},
    {virtualKeys::del, 83},
}};

std::optional<Key> pressedKey(std::uint32_t virtualKey) {
    switch (virtualKey) {
        case virtualKeys::enter:
            return Key::character(keys::enter);
        case virtualKeys::backspace:
            return Key::character(keys::backspace);
        case virtualKeys::tab:
            return Key::character(keys::tab);
        case virtualKeys::escape:
            return Key::character(keys::escape);
        case virtualKeys::keypadPlus:
            return Key::character(keys::plus);
        case virtualKeys::keypadMinus:
            return Key::character(keys::minus);
        default:
            break;
    }
    if (virtualKey >= virtualKeys::f1 && virtualKey < virtualKeys::f1 + 10) {
        return Key::extended(
            static_cast<std::uint8_t>(keys::scanF1 + (virtualKey - virtualKeys::f1)));
    }
    if (virtualKey == virtualKeys::f1 + 10) {
        return Key::extended(keys::scanF11);
    }
    if (virtualKey == virtualKeys::f12) {
        return Key::extended(keys::scanF12);
    }
    for (const ExtendedKey& key : cursorKeys) {
        if (key.virtualKey == virtualKey) {
            return Key::extended(key.pcScanCode);
        }
    }
    return std::nullopt;
}

Win32KeyTranslation translatePress(const KeyMessage& message) {
    Win32KeyTranslation result;
    if (message.code == virtualKeys::enter && message.altHeld) {
        // Holding Alt+Enter must not flip the window back and forth.
        result.toggleFullscreen = !message.repeat;
        return result;
    }
    if (message.code == virtualKeys::f4 && message.altHeld) {
        result.use = KeyMessageUse::system;
        return result;
    }
    if (const std::optional<Key> key = pressedKey(message.code)) {
        result.key = *key;
        return result;
    }
    // Any other key may type a character: TranslateMessage knows the layout. Alt with a
    // letter types none the program takes (its WM_SYSCHAR is dropped), but Alt and the
    // keypad's digits do, once Alt is released.
    result.use = KeyMessageUse::characters;
    return result;
}

bool isHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

Win32KeyTranslation translateCharacter(std::uint32_t unit, Win32KeyState& state) {
    Win32KeyTranslation result;
    const char16_t high = state.highSurrogate;
    state.highSurrogate = 0;
    if (isHighSurrogate(unit)) {
        state.highSurrogate = static_cast<char16_t>(unit);
        return result;
    }
    char32_t character = unit;
    if (isLowSurrogate(unit)) {
        if (high == 0) {
            return result;  // half a character: nothing was typed
        }
        character = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    if (character < 32 || character == 127) {
        return result;
    }
    if (const std::optional<std::uint8_t> code = cp437FromUnicode(character)) {
        result.key = Key::character(*code);
    }
    return result;
}

}  // namespace

Win32KeyTranslation translateKeyMessage(const KeyMessage& message, Win32KeyState& state) {
    switch (message.kind) {
        case KeyMessage::Kind::keyDown:
        case KeyMessage::Kind::systemKeyDown:
            return translatePress(message);
        case KeyMessage::Kind::keyUp:
        case KeyMessage::Kind::systemKeyUp:
            // Released, a key types nothing, but the release of Alt ends an Alt+digits
            // character, which TranslateMessage makes; the system would open the menu.
            return {Key::none(), false, KeyMessageUse::characters};
        case KeyMessage::Kind::character:
            return translateCharacter(message.code, state);
        case KeyMessage::Kind::systemCharacter:
            state.highSurrogate = 0;
            return {};
    }
    return {};
}

}  // namespace crewdesk
