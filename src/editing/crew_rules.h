#pragma once

#include "shell/context.h"

namespace crewdesk {

// Lines 11..26: the crew member value rules, then the crew panel redraw from the changed line.
void changeCrewField(Context& ctx);

}  // namespace crewdesk
