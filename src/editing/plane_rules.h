#pragma once

#include "shell/context.h"

namespace crewdesk {

// Line 1..9: the header value rules, then the header redraw.
void changePlaneField(Context& ctx);

}  // namespace crewdesk
