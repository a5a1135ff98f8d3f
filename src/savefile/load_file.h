#pragma once

#include <string>

#include "core/files.h"
#include "records/savegame.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

enum class OpenOutcome { loaded, notFound, inUse, heldByProgram };

// The file part of loading a typed save name (without ".BSG"). Creates and deletes nothing:
// a name that names no file, and an existing empty file, answer notFound; a campaign that
// another editor holds answers inUse, and one another program holds so that it cannot be
// opened (Windows' sharing violation) heldByProgram; these leave the game and what was
// loaded as they were.
// Otherwise the file is locked, read and decoded into game (missing bytes read as zero),
// with game.fileName the typed name; it replaces the campaign loaded before in `loaded`,
// and the answer is loaded. A name that is a symbolic link to a plain file loads that file
// in its own directory, which is bound from then on (whatever the outcome), game.fileName
// being the file's own name; a link to a file whose name the prompt could not take, or
// followed while a campaign is loaded, is refused with nothing bound. Failures propagate
// as FileOpenError or InternalError, with nothing else changed.
OpenOutcome openAndReadSaveGame(FileSystem& files, const std::string& typedName, SaveGame& game,
                                LoadedFile& loaded);

}  // namespace crewdesk
