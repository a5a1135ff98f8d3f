#include "editing/plane_rules.h"

namespace crewdesk {

// Not built yet: the key is accepted and changes nothing.
void changePlaneField(Context&) {}

}  // namespace crewdesk
