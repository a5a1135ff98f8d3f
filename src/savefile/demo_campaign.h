#pragma once

#include "savefile/codec.h"

namespace crewdesk {

// A small campaign under way, consistent by every editing rule, for trying the program out
// without a copy of the game: seven missions flown, two aborted, a full crew with
// substitutes, some wounded, some decorated.
SaveImage demoCampaignImage();

}  // namespace crewdesk
