#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/platform.h"
#include "core/screen.h"

namespace crewdesk {

// The disclaimer: three lines of 76 characters, centred on the screen (the border covers
// the first two columns), that end up on rows 27 to 29.
inline constexpr std::array<std::string_view, 3> titleDisclaimer = {{
    "     CREWDESK is free software, provided as it is and without any warranty. ",
    "       This program is not made or endorsed by the publisher of the game.   ",
    "       Keep copies of your save files before you edit them with CREWDESK.   ",
}};

inline constexpr std::string_view titleGameName = " for Microprose 'B17 Flying Fortress'";
// Where the game's name stands on the title: a reader of the page knows the title by it.
inline constexpr int titleGameNameRow = 23;
inline constexpr int titleGameNameColumn = 20;

// The title: CREWDESK in extruded letters, the game's name, the disclaimer and a
// bevelled border, until a key comes from the platform or a save file is dropped; then
// the screen is cleared. Returns the file dropped, which the program opens as the one it
// was started with; what cannot be opened is refused with the refusal tone.
std::optional<OpenRequest> showTitleScreen(Screen& screen, Platform& platform);

}  // namespace crewdesk
