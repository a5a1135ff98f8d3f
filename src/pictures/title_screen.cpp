#include "pictures/title_screen.h"

namespace crewdesk {

// The picture is not drawn yet; the wait for a key and the cleared screen are.
void showTitleScreen(Screen& screen) {
    screen.clearScreen();
    while (screen.readKey().isNone()) {
    }
    screen.clearScreen();
}

}  // namespace crewdesk
