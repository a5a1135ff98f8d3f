#pragma once

#include "shell/context.h"

namespace crewdesk {

// Lines 28..31: the mission value rules, then the mission panel redraw.
void changeMissionField(Context& ctx);

}  // namespace crewdesk
