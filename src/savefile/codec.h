#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "records/savegame.h"

namespace crewdesk {

using SaveImage = std::array<std::uint8_t, saveImageSize>;

// The plane's record, then the mission log, then the crew.
inline constexpr std::size_t missionLogOffset = planeRecordSize;
inline constexpr std::size_t crewOffset = missionLogOffset + missionCount * missionEntrySize;
static_assert(crewOffset + crewCount * crewRecordSize == saveImageSize);

// Every field from its offset; any bytes are accepted. fileName is left empty.
SaveGame decodeSaveGame(std::span<const std::uint8_t, saveImageSize> image);

// The image to write: `base` (the loaded file's first bytes) with every field written over
// it, the two last plane-name bytes zeroed and the mission entries beyond missionsCompleted
// cleared. Bytes no field covers keep the base's values.
SaveImage encodeSaveGame(const SaveGame& game, std::span<const std::uint8_t, saveImageSize> base);

// Every field of every record at its place over zeros, the whole mission log and all of
// the plane name's bytes included: nothing is cleared, so that decodeSaveGame gives back
// the very records. For the program's own copy of edits, never for the game.
SaveImage encodeAllRecords(const SaveGame& game);

}  // namespace crewdesk
