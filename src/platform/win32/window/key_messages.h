#pragma once

#include <cstdint>

#include "core/key.h"

namespace crewdesk {

// Windows' virtual-key codes the window acts on. They are fixed numbers of the system,
// written out here so that the translation builds and is tested without Windows' headers
// (the window checks them against those headers).
namespace virtualKeys {
inline constexpr std::uint32_t backspace = 0x08;
inline constexpr std::uint32_t tab = 0x09;
inline constexpr std::uint32_t enter = 0x0D;  // the main Enter and the keypad's
inline constexpr std::uint32_t alt = 0x12;
inline constexpr std::uint32_t escape = 0x1B;
inline constexpr std::uint32_t pageUp = 0x21;
inline constexpr std::uint32_t pageDown = 0x22;
inline constexpr std::uint32_t end = 0x23;
inline constexpr std::uint32_t home = 0x24;
inline constexpr std::uint32_t left = 0x25;
inline constexpr std::uint32_t up = 0x26;
inline constexpr std::uint32_t right = 0x27;
inline constexpr std::uint32_t down = 0x28;
inline constexpr std::uint32_t insert = 0x2D;
inline constexpr std::uint32_t del = 0x2E;
inline constexpr std::uint32_t keypadPlus = 0x6B;
inline constexpr std::uint32_t keypadMinus = 0x6D;
inline constexpr std::uint32_t f1 = 0x70;
inline constexpr std::uint32_t f4 = 0x73;
inline constexpr std::uint32_t f12 = 0x7B;
}  // namespace virtualKeys

// One keyboard message as the window's queue delivers it: a key pressed or released
// (WM_KEYDOWN/WM_KEYUP, or their WM_SYS... forms while Alt is held or for F10), or one
// UTF-16 unit of a typed character (WM_CHAR, WM_SYSCHAR).
struct KeyMessage {
    enum class Kind : std::uint8_t {
        keyDown,
        keyUp,
        systemKeyDown,
        systemKeyUp,
        character,
        systemCharacter
    };
    Kind kind = Kind::keyDown;
    std::uint32_t code = 0;  // the virtual key of a press or release, or the UTF-16 unit
    bool altHeld = false;    // the message's context bit (bit 29 of lParam)
    bool repeat = false;     // the key was down already: a held key repeating (bit 30)
};

// What becomes of a keyboard message besides the key it types.
enum class KeyMessageUse : std::uint8_t {
    taken,       // the window's alone: no characters are made of it, the system never sees it
    characters,  // TranslateMessage makes the characters of it; the system does not see it
    system,      // the system's (Alt+F4 closes the window): translated and passed on
};

struct Win32KeyTranslation {
    Key key = Key::none();
    bool toggleFullscreen = false;
    KeyMessageUse use = KeyMessageUse::taken;
};

// The first half of a character outside the Basic Multilingual Plane, waiting for its
// second.
struct Win32KeyState {
    char16_t highSurrogate = 0;
};

// Characters come from WM_CHAR, mapped to code page 437, so that the keyboard layout,
// dead keys and AltGr are the system's business; control characters among them are
// dropped, as the keys that type them come from key presses. Enter, Backspace, Tab,
// Escape and the keypad's + and - are taken from their key presses, which are then not
// translated: no WM_CHAR follows, so none arrives twice. Arrows, the cursor block and F1
// to F12 become extended keys with their PC scan codes; with Num Lock off Windows already
// reports the keypad's digits as the cursor keys. Alt+Enter asks for fullscreen (once
// for a held key) and Alt+F4 is left to the system, which closes the window; every other
// Alt key and Alt character is dropped, so that Alt never opens the window's menu and no
// menu beep sounds. A held key repeats as Windows repeats it.
Win32KeyTranslation translateKeyMessage(const KeyMessage& message, Win32KeyState& state);

}  // namespace crewdesk
