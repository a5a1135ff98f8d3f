#include "help/help_viewer.h"

namespace crewdesk {

// Not built yet.
void showHelp(Context&) {}

}  // namespace crewdesk
