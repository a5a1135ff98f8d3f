#pragma once

#include <string>

#include "core/key.h"

namespace crewdesk {

class Screen;

// The seam between the program and the machine: the SDL window and the headless
// runner are the two implementations. The core never includes anything below
// platform/ but this header and files.h.
class Platform {
  public:
    virtual ~Platform() = default;

    // The next key typed and not yet read, or Key::none(). The window presents the
    // page here when it changed and may wait a few milliseconds for an event, so the
    // program's polling loop sleeps instead of spinning. The headless runner throws
    // when its script is used up.
    virtual Key readKey(Screen& screen) = 0;

    // A tone of frequencyHz for ticks clock ticks of 1/18.2 s; may return at once.
    virtual void beep(double frequencyHz, double ticks) = 0;

    // A save file has loaded; diskName is its name as found on disk, bytes of code
    // page 437 like everything typed. The window puts it in its title bar so that a
    // player with several campaigns sees which one is open.
    virtual void showFileName(const std::string& diskName) { static_cast<void>(diskName); }
};

}  // namespace crewdesk
