#pragma once

#include <cstdint>
#include <vector>

#include "savefile/codec.h"

namespace crewdesk::testing {

using Bytes = std::vector<std::uint8_t>;

// Every byte differs from both neighbours, so a byte out of place shows.
SaveImage canaryImage();

// The image with missionsCompleted (offset 46) set and every other byte kept.
SaveImage withMissionsCompleted(SaveImage image, int completed);

Bytes toBytes(const SaveImage& image);

// The demo campaign's bytes.
Bytes demoBytes();

// The demo campaign with leftovers in the unused part of its mission log, which every save
// clears: a save always changes it, whatever the keys do.
Bytes campaignWithLeftovers();

// A file's bytes as loading takes them: the first bytes of the image, zeros past the end.
SaveImage imageOf(const Bytes& file);

// A file holding the game: the demo campaign's bytes under the fields of game.
Bytes fileOf(const SaveGame& game);

}  // namespace crewdesk::testing
