#include "pictures/title_screen.h"

namespace crewdesk {

// Not built yet.
void showTitleScreen(Screen&) {}

}  // namespace crewdesk
