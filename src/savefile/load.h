#pragma once

#include "shell/context.h"

namespace crewdesk {

// The file-name prompt: asks until a save file loads, shows it and runs the key
// loop. With drawLabelsFirst the labels are drawn before the first prompt (start-up);
// the error handler enters without them.
[[noreturn]] void loadSaveGame(Context& ctx, bool drawLabelsFirst);

}  // namespace crewdesk
