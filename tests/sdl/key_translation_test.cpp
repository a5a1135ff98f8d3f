/*
 * Feeds hand-filled SDL events to translateEvent and checks the keys, fullscreen toggles and
 * dropped paths that come out. A table gives each case its events and the keys expected from the
 * whole sequence. The events of a case share one KeyTranslationState, because a keypad press and
 * the text SDL sends after it arrive as separate events and must give one key between them. Each
 * case starts with a new state, so the rows do not depend on their order.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace crewdesk {
namespace {

// The keycode follows the keyboard layout and the scancode the physical key; callers give both, as
// a real event carries both. A repeat is what SDL sends while a key is held down.
SDL_Event keyDown(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE,
                  bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = keycode;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event keyUp(SDL_Keycode keycode, SDL_Scancode scancode) {
    SDL_Event event = keyDown(keycode, scancode);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    return event;
}

// The event is zeroed first and the copy stops one byte short of the array, so the text is always
// terminated; a longer text would be cut.
SDL_Event textInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

SDL_Event quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// The expected byte in code page 437, equal to ASCII up to 126.
Key ch(std::uint8_t code) {
    return Key::character(code);
}
// The expected scan code of a key without a character. The same number can be either kind: 72 is
// the letter H as a character and the up arrow as an extended key.
Key ext(std::uint8_t scan) {
    return Key::extended(scan);
}

struct Case {
    const char* name;
    std::vector<SDL_Event> events;  // fed in order through one state
    // The keys of all the events together, in order; an empty list means that nothing may be
    // typed.
    std::vector<Key> keys;
    int fullscreenToggles = 0;
};

// These three events are defined above the table because its rows copy them while the program
// starts, and objects in one file are initialised in the order they are defined.
const SDL_Event kpPlus = keyDown(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS);
const SDL_Event kpMinus = keyDown(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS);
// Plus on a US layout. The press alone must give no key, since the character comes with the text
// event that follows.
const SDL_Event shiftEquals = keyDown(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT);

// Text is UTF-8: the bytes C3 A9 are U+00E9, which code page 437 has at 130. The overlong rows C1
// 81 and E0 81 81 would both decode to the letter A if their length were not checked. In the
// surrogate row the literal is split before B because a hex escape takes every hex digit that
// follows and would swallow the B.
const std::vector<Case> cases = {
    {"plus typed as text", {shiftEquals, textInput("+")}, {ch(43)}},
    {"keypad plus press and its text give one plus", {kpPlus, textInput("+")}, {ch(43)}},
    {"keypad minus press and its text give one minus", {kpMinus, textInput("-")}, {ch(45)}},
    {"keypad plus without text input still types plus", {kpPlus}, {ch(43)}},
    {"a keypad press whose text never came does not eat the next plus",
     {kpPlus, shiftEquals, textInput("+")},
     {ch(43), ch(43)}},
    {"key up between keypad press and its text changes nothing",
     {kpPlus, keyUp(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), textInput("+")},
     {ch(43)}},
    {"held plus repeats its text",
     {shiftEquals, textInput("+"), keyDown(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, true),
      textInput("+"), keyDown(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, true), textInput("+")},
     {ch(43), ch(43), ch(43)}},
    {"held keypad plus repeats once per press",
     {kpPlus, textInput("+"), keyDown(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, true),
      textInput("+")},
     {ch(43), ch(43)}},
    {"Enter", {keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN)}, {ch(13)}},
    {"keypad Enter", {keyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)}, {ch(13)}},
    {"Backspace, Tab, Escape",
     {keyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), keyDown(SDLK_TAB, SDL_SCANCODE_TAB),
      keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
     {ch(8), ch(9), ch(27)}},
    {"arrows",
     {keyDown(SDLK_UP, SDL_SCANCODE_UP), keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN),
      keyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), keyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT)},
     {ext(72), ext(80), ext(75), ext(77)}},
    {"held down arrow repeats",
     {keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN),
      keyDown(SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, true)},
     {ext(80), ext(80)}},
    {"function keys",
     {keyDown(SDLK_F1, SDL_SCANCODE_F1), keyDown(SDLK_F10, SDL_SCANCODE_F10),
      keyDown(SDLK_F11, SDL_SCANCODE_F11), keyDown(SDLK_F12, SDL_SCANCODE_F12)},
     {ext(59), ext(68), ext(87), ext(88)}},
    {"letter H is a character, up arrow is extended 72",
     {keyDown(SDLK_h, SDL_SCANCODE_H, KMOD_LSHIFT), textInput("H"),
      keyDown(SDLK_UP, SDL_SCANCODE_UP)},
     {ch(72), ext(72)}},
    {"a letter press alone types nothing", {keyDown(SDLK_h, SDL_SCANCODE_H)}, {}},
    {"accented letters map to code page 437",
     {textInput("\xC3\xA9"), textInput("\xC3\xA8"), textInput("\xC3\xB4"), textInput("\xC2\xB0")},
     {ch(130), ch(138), ch(147), ch(248)}},
    {"several characters in one text arrive in order",
     {textInput("a\xC3\xA9Z")},
     {ch(97), ch(130), ch(90)}},
    {"characters outside the code page are dropped",
     {textInput("\xE2\x82\xAC"), textInput("\xE6\x97\xA5"), textInput("x\xF0\x9F\x98\x80y")},
     {ch(120), ch(121)}},
    {"malformed UTF-8 is dropped", {textInput("\xC3"), textInput("\xE9t\x80")}, {ch(116)}},
    {"overlong forms and surrogates are dropped",
     {textInput("\xC1\x81"), textInput("\xE0\x81\x81"),
      textInput("\xED\xA0\x80"
                "B")},
     {ch(66)}},
    {"control characters in text do not double the keys", {textInput("\r\t\x1B\x7F")}, {}},
    {"Alt+Enter toggles fullscreen and types nothing",
     {keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)},
     {},
     1},
    {"held Alt+Enter toggles once",
     {keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT),
      keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, true)},
     {},
     1},
    {"Shift+Enter is Enter", {keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LSHIFT)}, {ch(13)}},
    {"Ctrl+letter types nothing", {keyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL)}, {}},
    {"keypad 8 with Num Lock off is the up arrow, once",
     {keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8), textInput("8")},
     {ext(72)}},
    {"keypad 8 with Num Lock on types 8 by text",
     {keyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM), textInput("8")},
     {ch(56)}},
    {"closing the window is a close request, not Escape", {quit()}, {Key::closeRequest()}},
    {"key release types nothing", {keyUp(SDLK_RETURN, SDL_SCANCODE_RETURN)}, {}},
};

// Writes keys as text for comparing and for readable failures: character 43 and extended 72 give
// "char 43 ext 72 ". The kind is part of the text, so equal codes of those two kinds do not match.
std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) {
        const char* kind = key.kind == Key::Kind::character  ? "char "
                           : key.kind == Key::Kind::extended ? "ext "
                                                             : "none";
        text += std::string(kind) + std::to_string(key.code) + " ";
    }
    return text.empty() ? "(no keys)" : text;
}

TEST(KeyTranslation, EventsGiveTheirKeys) {
    for (const Case& c : cases) {
        // Kept through all events of the case, so that what a press leaves behind reaches the text
        // after it.
        KeyTranslationState state;
        std::vector<Key> keys;
        int toggles = 0;
        for (const SDL_Event& event : c.events) {
            const KeyTranslation result = translateEvent(event, state);
            keys.insert(keys.end(), result.keys.begin(), result.keys.end());
            // Counted over the whole case, which is how a held Alt+Enter shows that its repeat did
            // not toggle again.
            toggles += result.toggleFullscreen ? 1 : 0;
        }
        EXPECT_EQ(describe(keys), describe(c.keys)) << c.name;
        EXPECT_EQ(toggles, c.fullscreenToggles) << c.name;
    }
}

TEST(KeyTranslation, ADroppedFileIsNamedAndTypesNothing) {
    KeyTranslationState state;
    // An array because SDL's field is a pointer to non-const char. It belongs to the test and not
    // to SDL's allocator, so translateEvent must copy the path and leave freeing it to its caller.
    char path[] = "/home/ray/b17/CAMP1.BSG";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = path;
    const KeyTranslation dropped = translateEvent(drop, state);
    EXPECT_EQ(dropped.droppedFile, std::optional<std::string>(path));
    EXPECT_TRUE(dropped.keys.empty());
    EXPECT_EQ(translateEvent(quit(), state).droppedFile, std::nullopt) << "only a drop names one";
    SDL_Event text{};
    text.type = SDL_DROPTEXT;  // dragged text is no file
    // The same path under another event type, so that only the type can decide the answer.
    text.drop.file = path;
    EXPECT_EQ(translateEvent(text, state).droppedFile, std::nullopt);
}

}  // namespace
}  // namespace crewdesk
