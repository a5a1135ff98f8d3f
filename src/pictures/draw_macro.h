#pragma once

#include <string_view>

#include "core/screen.h"

namespace crewdesk {

// The drawing language of the pictures: a pen that moves in pixel steps, drawing
// lines as it goes, with colours, a turn angle and flood fills. The pen lives in the
// Screen and persists from one text to the next; this is only the interpreter.
class DrawMacro {
  public:
    explicit DrawMacro(Screen& screen) : screen_(screen) {}

    // Puts the pen on pixel (x, y), at its centre, without painting anything.
    void placePen(int x, int y);

    // Interprets one text. A text that breaks the grammar raises InternalError,
    // after the commands before the fault have been carried out.
    void run(std::string_view text);

  private:
    void move(int dx, int dy, bool draw, bool returnAfter);

    Screen& screen_;
};

}  // namespace crewdesk
