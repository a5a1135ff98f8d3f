#pragma once

#include "shell/context.h"

namespace crewdesk {

// The manual over the header panel, six lines at a time; returns on Escape.
void showHelp(Context& ctx);

}  // namespace crewdesk
