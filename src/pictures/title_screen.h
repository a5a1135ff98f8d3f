#pragma once

#include "shell/screen.h"

namespace crewdesk {

// The title: CREWDESK in extruded letters, the game's name, the disclaimer and a
// bevelled border, until a key is pressed; then the screen is cleared.
void showTitleScreen(Screen& screen);

}  // namespace crewdesk
