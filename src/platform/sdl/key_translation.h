#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "core/key.h"

namespace crewdesk {

// What one SDL event means to the program: the keys it types, whether it asks the
// window to switch between fullscreen and a window (Alt+Enter), and the path of a file
// dropped on the window.
struct KeyTranslation {
    std::vector<Key> keys;
    bool toggleFullscreen = false;
    std::optional<std::string> droppedFile;
};

// A key press that already delivered its character (keypad +, - and the keypad arrows
// with Num Lock off) is followed by a text event for the same key; that text is
// remembered here so it is dropped instead of typing the character twice.
struct KeyTranslationState {
    std::string textToDrop;
};

// Characters come from text input, mapped to code page 437, so that the keyboard
// layout and dead keys are the system's business. Enter, Backspace, Tab, Escape and
// the keypad's Enter, + and - come from key presses, as text input does not report
// them (or reports them only with Num Lock on). Arrows and function keys become
// extended keys with their PC scan codes. Closing the window (SDL_QUIT, which SDL sends
// once the last window is asked to close) is a close request. A dropped file is
// only named: the window decides what it stands for. The event's own copy of the path
// stays the caller's to free.
KeyTranslation translateEvent(const SDL_Event& event, KeyTranslationState& state);

}  // namespace crewdesk
