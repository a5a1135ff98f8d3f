#pragma once

#include <cstdint>

namespace crewdesk {

// One result of readKey: nothing waiting, a character code 1..255, an extended key
// given by its PC scan code, a request to open a file (a file dropped on the window;
// Platform::takeOpenRequest tells which), a request to close the window (its close
// button, the desktop asking it to quit), or a pointer press (a click or a tap) on a cell
// of the 80x30 text grid, counted from 0 at the top left (row 0..29, column 0..79). A
// character never equals an extended key, whatever their numbers: the up arrow (scan 72)
// is not the letter H (character 72).
//
// A close request acts as Escape wherever Escape leaves or quits (the roster's save
// question, a name being typed, the manual, the file-name prompt) but answers no
// question on the message line: a second click on the close button while the program
// asks whether to save must not be taken for no.
//
// A pointer press moves the star to the roster line at its cell and does nothing else
// anywhere: it types nothing and answers no question (the title, which takes any key,
// aside).
struct Key {
    enum class Kind : std::uint8_t {
        none,
        character,
        extended,
        openRequest,
        closeRequest,
        pointer
    };

    Kind kind = Kind::none;
    std::uint8_t code = 0;  // a pointer press's column
    std::uint8_t row = 0;   // a pointer press's; 0 for every other kind

    static constexpr Key none() { return {}; }
    static constexpr Key character(std::uint8_t c) { return {Kind::character, c}; }
    static constexpr Key extended(std::uint8_t scan) { return {Kind::extended, scan}; }
    static constexpr Key openRequest() { return {Kind::openRequest, 0}; }
    static constexpr Key closeRequest() { return {Kind::closeRequest, 0}; }
    // A press at (row, column), which must lie in the grid (pointerKeyAt in
    // platform/window/ finds it for a window's pixel).
    static constexpr Key pointer(int row, int column) {
        return {Kind::pointer, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
    }

    constexpr bool isNone() const { return kind == Kind::none; }
    constexpr bool isCharacter(std::uint8_t c) const {
        return kind == Kind::character && code == c;
    }
    constexpr bool isExtended(std::uint8_t scan) const {
        return kind == Kind::extended && code == scan;
    }
    constexpr bool isOpenRequest() const { return kind == Kind::openRequest; }
    constexpr bool isCloseRequest() const { return kind == Kind::closeRequest; }
    constexpr bool isPointer() const { return kind == Kind::pointer; }
    constexpr int pointerRow() const { return row; }
    constexpr int pointerColumn() const { return code; }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Character codes and scan codes the program acts on.
namespace keys {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t plus = 43;
inline constexpr std::uint8_t minus = 45;

inline constexpr std::uint8_t scanF1 = 59;
inline constexpr std::uint8_t scanF2 = 60;
inline constexpr std::uint8_t scanF10 = 68;
inline constexpr std::uint8_t scanF11 = 87;
inline constexpr std::uint8_t scanF12 = 88;
inline constexpr std::uint8_t scanUp = 72;
inline constexpr std::uint8_t scanLeft = 75;
inline constexpr std::uint8_t scanRight = 77;
inline constexpr std::uint8_t scanDown = 80;
inline constexpr std::uint8_t scanHome = 71;
inline constexpr std::uint8_t scanPageUp = 73;
inline constexpr std::uint8_t scanEnd = 79;
inline constexpr std::uint8_t scanPageDown = 81;
}  // namespace keys

// Escape, or a close request, which does what Escape does where Escape leaves or quits.
constexpr bool isEscapeOrClose(Key key) {
    return key.isCharacter(keys::escape) || key.isCloseRequest();
}

}  // namespace crewdesk
