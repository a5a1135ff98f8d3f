#pragma once

#include "core/files.h"
#include "savefile/loaded_file.h"
#include "savefile/savegame.h"

namespace crewdesk {

class Platform;

// Writes game over the loaded file and keeps what the file held before under the backup
// name, then reopens the loaded file as loaded.handle. Sounds a short tone on the way;
// draws nothing. Failures propagate as FileOpenError or InternalError.
void saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game, LoadedFile& loaded);

}  // namespace crewdesk
