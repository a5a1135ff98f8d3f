#include "editing/mission_rules.h"

namespace crewdesk {

// Not built yet: the key is accepted and changes nothing.
void changeMissionField(Context&) {}

}  // namespace crewdesk
