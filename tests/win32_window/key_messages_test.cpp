// The window's keyboard messages as the program's keys: each message of a key typed on
// Windows, in the order the queue delivers them, gives each key once, and only the
// messages the system must see reach it.
#include "platform/win32/window/key_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crewdesk {
namespace {

using Kind = KeyMessage::Kind;

KeyMessage press(std::uint32_t virtualKey, bool alt = false, bool repeat = false) {
    return {alt ? Kind::systemKeyDown : Kind::keyDown, virtualKey, alt, repeat};
}

KeyMessage character(std::uint32_t unit) {
    return {Kind::character, unit, false, false};
}

TEST(Win32KeyMessages, KeyPressesGiveTheirKeysAndAreNotMadeIntoCharacters) {
    const struct {
        KeyMessage message;
        Key key;
    } cases[] = {
        {press(virtualKeys::enter), Key::character(keys::enter)},
        {press(virtualKeys::backspace), Key::character(keys::backspace)},
        {press(virtualKeys::tab), Key::character(keys::tab)},
        {press(virtualKeys::escape), Key::character(keys::escape)},
        {press(virtualKeys::keypadPlus), Key::character(keys::plus)},
        {press(virtualKeys::keypadMinus), Key::character(keys::minus)},
        {press(virtualKeys::up), Key::extended(keys::scanUp)},
        {press(virtualKeys::down), Key::extended(keys::scanDown)},
        {press(virtualKeys::left), Key::extended(keys::scanLeft)},
        {press(virtualKeys::right), Key::extended(keys::scanRight)},
        {press(virtualKeys::home), Key::extended(71)},
        {press(virtualKeys::pageUp), Key::extended(73)},
        {press(virtualKeys::end), Key::extended(79)},
        {press(virtualKeys::pageDown), Key::extended(81)},
        {press(virtualKeys::insert), Key::extended(82)},
        {press(virtualKeys::del), Key::extended(83)},
        {press(virtualKeys::f1), Key::extended(keys::scanF1)},
        {press(virtualKeys::f1 + 1), Key::extended(60)},
        {press(virtualKeys::f1 + 8), Key::extended(67)},
        {press(virtualKeys::f1 + 9), Key::extended(keys::scanF10)},
        {press(virtualKeys::f1 + 10), Key::extended(keys::scanF11)},
        {press(virtualKeys::f12), Key::extended(keys::scanF12)},
        // F10 comes as a system key even without Alt; Alt with an arrow is the arrow.
        {{Kind::systemKeyDown, virtualKeys::f1 + 9, false, false}, Key::extended(keys::scanF10)},
        {press(virtualKeys::up, true), Key::extended(keys::scanUp)},
        {press(virtualKeys::backspace, true), Key::character(keys::backspace)},
        // Held down, a key repeats.
        {press(virtualKeys::keypadPlus, false, true), Key::character(keys::plus)},
        {press(virtualKeys::down, false, true), Key::extended(keys::scanDown)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("virtual key " + std::to_string(c.message.code));
        Win32KeyState state;
        const Win32KeyTranslation translation = translateKeyMessage(c.message, state);
        EXPECT_EQ(translation.key, c.key);
        EXPECT_FALSE(translation.toggleFullscreen);
        EXPECT_EQ(translation.use, KeyMessageUse::taken);
    }
}

TEST(Win32KeyMessages, OtherKeysAreLeftToTheLayoutAndTheirCharactersAreTyped) {
    // A letter, a digit, the keypad's 5, Shift, the '+' of the main keyboard (VK_OEM_PLUS),
    // Alt alone, and their releases: no key of their own, the characters follow.
    const KeyMessage presses[] = {
        press('A'),
        press('1'),
        press(0x65),
        press(0x10),
        press(0xBB),
        press(0xBB, false, true),
        press(virtualKeys::alt, true),
        press('A', true),
        {Kind::keyUp, 'A', false, false},
        {Kind::systemKeyUp, virtualKeys::alt, true, false},
        {Kind::keyUp, virtualKeys::enter, false, false},
    };
    for (const KeyMessage& message : presses) {
        SCOPED_TRACE("virtual key " + std::to_string(message.code));
        Win32KeyState state;
        const Win32KeyTranslation translation = translateKeyMessage(message, state);
        EXPECT_TRUE(translation.key.isNone());
        EXPECT_EQ(translation.use, KeyMessageUse::characters);
    }
    const struct {
        std::uint32_t unit;
        Key key;
    } characters[] = {
        {'a', Key::character('a')},
        {'+', Key::character(keys::plus)},
        {' ', Key::character(' ')},
        {'~', Key::character('~')},
        {0x00E9, Key::character(0x82)},  // é, from a dead key or a French layout
        {0x00DF, Key::character(0xE1)},  // ß
        {0x00A3, Key::character(0x9C)},  // £
        {0x00B0, Key::character(0xF8)},  // °
        {0x0393, Key::character(0xE2)},  // Γ
        {0x20AC, Key::none()},           // €, which code page 437 lacks
        {0x0152, Key::none()},           // Œ
        // Control characters: their keys come as presses (Enter, Tab, Backspace, Escape)
        // or type nothing the program takes (Ctrl with a letter).
        {'\r', Key::none()},
        {'\t', Key::none()},
        {'\b', Key::none()},
        {0x1B, Key::none()},
        {0x01, Key::none()},
        {0x7F, Key::none()},  // Ctrl+Backspace
    };
    for (const auto& c : characters) {
        SCOPED_TRACE("character U+" + std::to_string(c.unit));
        Win32KeyState state;
        const Win32KeyTranslation translation = translateKeyMessage(character(c.unit), state);
        EXPECT_EQ(translation.key, c.key);
        EXPECT_EQ(translation.use, KeyMessageUse::taken);
    }
}

TEST(Win32KeyMessages, AltEnterSwitchesFullscreenOnceAndAltF4IsTheSystems) {
    Win32KeyState state;
    const Win32KeyTranslation first = translateKeyMessage(press(virtualKeys::enter, true), state);
    EXPECT_TRUE(first.toggleFullscreen);
    EXPECT_TRUE(first.key.isNone()) << "Alt+Enter is no Enter";
    EXPECT_EQ(first.use, KeyMessageUse::taken);
    const Win32KeyTranslation held =
        translateKeyMessage(press(virtualKeys::enter, true, true), state);
    EXPECT_FALSE(held.toggleFullscreen) << "a held Alt+Enter flips the window once";
    EXPECT_TRUE(held.key.isNone());

    const Win32KeyTranslation close = translateKeyMessage(press(virtualKeys::f4, true), state);
    EXPECT_EQ(close.use, KeyMessageUse::system);
    EXPECT_TRUE(close.key.isNone());
    const Win32KeyTranslation f4 = translateKeyMessage(press(virtualKeys::f4), state);
    EXPECT_EQ(f4.key, Key::extended(62));
    EXPECT_EQ(f4.use, KeyMessageUse::taken);

    // Alt with a letter types nothing and never reaches the system's menu.
    const Win32KeyTranslation altLetter =
        translateKeyMessage({Kind::systemCharacter, 'f', true, false}, state);
    EXPECT_TRUE(altLetter.key.isNone());
    EXPECT_EQ(altLetter.use, KeyMessageUse::taken);
}

TEST(Win32KeyMessages, ACharacterInTwoUnitsIsOneCharacterAndHalfOfOneIsNone) {
    // U+1F600 (no code in code page 437) then 'x': the pair types nothing, 'x' types.
    Win32KeyState state;
    std::vector<Key> typed;
    for (const std::uint32_t unit : {0xD83Du, 0xDE00u, std::uint32_t{'x'}}) {
        const Key key = translateKeyMessage(character(unit), state).key;
        if (!key.isNone()) {
            typed.push_back(key);
        }
    }
    EXPECT_EQ(typed, std::vector<Key>{Key::character('x')});
    // A lone second half, and a first half followed by something else, type nothing of
    // their own and do not swallow what follows.
    typed.clear();
    for (const std::uint32_t unit : {0xDE00u, std::uint32_t{'a'}, 0xD83Du, std::uint32_t{'b'}}) {
        const Key key = translateKeyMessage(character(unit), state).key;
        if (!key.isNone()) {
            typed.push_back(key);
        }
    }
    EXPECT_EQ(typed, (std::vector<Key>{Key::character('a'), Key::character('b')}));
    EXPECT_EQ(state.highSurrogate, 0);
}

TEST(Win32KeyMessages, AKeyTypedGivesItsKeyOnceWhateverMessagesFollow) {
    // The messages of one key, as Windows queues them after TranslateMessage where the
    // translation asks for it: the press, the character (only where translated), the
    // release.
    struct Typed {
        std::vector<KeyMessage> pressAndRelease;
        std::uint32_t characterMade;  // what TranslateMessage would make of the press; 0: none
        std::vector<Key> keys;
    };
    const Typed typings[] = {
        {{press(virtualKeys::enter), {Kind::keyUp, virtualKeys::enter, false, false}},
         '\r',
         {Key::character(keys::enter)}},
        {{press(virtualKeys::keypadPlus), {Kind::keyUp, virtualKeys::keypadPlus, false, false}},
         '+',
         {Key::character(keys::plus)}},
        {{press(virtualKeys::escape), {Kind::keyUp, virtualKeys::escape, false, false}},
         0x1B,
         {Key::character(keys::escape)}},
        {{press('Q'), {Kind::keyUp, 'Q', false, false}}, 'q', {Key::character('q')}},
        {{press(0xBB), {Kind::keyUp, 0xBB, false, false}}, '+', {Key::character(keys::plus)}},
    };
    for (const Typed& typing : typings) {
        SCOPED_TRACE("virtual key " + std::to_string(typing.pressAndRelease.front().code));
        Win32KeyState state;
        std::vector<Key> got;
        for (const KeyMessage& message : typing.pressAndRelease) {
            const Win32KeyTranslation translation = translateKeyMessage(message, state);
            if (!translation.key.isNone()) {
                got.push_back(translation.key);
            }
            const bool translated = translation.use != KeyMessageUse::taken;
            if (translated && message.kind == Kind::keyDown) {
                const Key made = translateKeyMessage(character(typing.characterMade), state).key;
                if (!made.isNone()) {
                    got.push_back(made);
                }
            }
        }
        EXPECT_EQ(got, typing.keys);
    }
}

}  // namespace
}  // namespace crewdesk
