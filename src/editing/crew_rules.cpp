#include "editing/crew_rules.h"

namespace crewdesk {

// Not built yet: the key is accepted and changes nothing.
void changeCrewField(Context&) {}

}  // namespace crewdesk
