#pragma once

#include "session/context.h"

namespace crewdesk {

// The file-name prompt: asks until a save file loads, then shows it (the header values,
// and at the first load crew member 1 and mission 1 with the star on the player name)
// and returns to the spine, which runs the key loop. With drawLabelsFirst the labels are
// drawn before the first prompt (start-up); the error handler comes back without them.
void loadSaveGame(Context& ctx, bool drawLabelsFirst);

}  // namespace crewdesk
