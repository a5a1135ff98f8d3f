#pragma once

#include <string>

#include "core/files.h"
#include "savefile/loaded_file.h"
#include "savefile/savegame.h"

namespace crewdesk {

enum class OpenOutcome { loaded, notFound };

// The file part of loading a typed save name (without ".BSG"). Sets game.fileName to the
// typed name, opens the file (creating it when missing) and, when it is empty, closes all
// files, deletes it and answers notFound. Otherwise decodes its first bytes into game
// (missing bytes read as zero), keeps it open as loaded.handle with its name on disk in
// loaded.diskName, and answers loaded. Failures propagate as FileOpenError or
// InternalError.
OpenOutcome openAndReadSaveGame(FileSystem& files, const std::string& typedName, SaveGame& game,
                                LoadedFile& loaded);

}  // namespace crewdesk
