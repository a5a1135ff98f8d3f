#pragma once

#include <string>

#include "core/key.h"

namespace crewdesk {

class Screen;

// The one route from the program to the machine: the keyboard, the tone generator, the
// display and the window's title are reached through this interface and nothing else.
// Each front end implements it (the SDL window, the headless runner; later a native
// Windows window and a browser page); tests and fuzzers use the headless one.
//
// Every method is called on the program's one thread. None may throw FileOpenError or
// InternalError: the error handler would take them for the program's own failures. What
// else one throws ends the run: it passes every handler up to the front end's main.
class Platform {
  public:
    virtual ~Platform() = default;

    // The next key typed and not yet read, in the order typed, or Key::none() when none
    // is waiting. The page reaches the display only here: when no key is waiting the
    // window shows what changed of it since it last looked (page.takeChanges()), and may
    // then wait for an event, but returns promptly whether or not a key came; the program
    // asks again at once. The headless runner calls its before-key hook, then hands out
    // the next key of its script, and throws ScriptExhausted when the script is used up,
    // which ends the run.
    virtual Key readKey(Screen& page) = 0;

    // A tone of frequencyHz lasting ticks clock ticks of 1/18.2 s (ticks may be
    // fractional). Returns at once; the tone plays on after it. Never fails: a machine
    // without sound stays silent. The headless runner logs the tone.
    virtual void beep(double frequencyHz, double ticks) = 0;

    // A save file has loaded; diskName is its name as found on disk, in code page 437
    // like everything typed. The window shows it in its title bar, so that a player with
    // several campaigns sees which one is open; the headless runner logs it. Returns at
    // once.
    virtual void showFileName(const std::string& diskName) = 0;
};

}  // namespace crewdesk
