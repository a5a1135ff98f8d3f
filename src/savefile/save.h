#pragma once

#include <string>

#include "core/files.h"
#include "records/savegame.h"
#include "savefile/loaded_file.h"
#include "savefile/save_outcome.h"

namespace crewdesk {

class Platform;

// What the campaign's name holds now, against what the program loaded or last saved.
enum class DiskCheck { asLoaded, changed, gone };
DiskCheck checkCampaignOnDisk(FileSystem& files, const LoadedFile& loaded);

// How a save ended, and the name that holds what the campaign's name held before it: the
// backup's name as the directory has it (an existing backup keeps its own case), or empty
// when the save put the old campaign under no backup name (there was none, having gone
// since it was loaded; the backup was not updated; nothing was saved).
struct SaveReport {
    SaveResult result = SaveResult::writeError;
    std::string backupName;
};

// Writes game under the loaded campaign's name and keeps what that name held before under
// the backup name; the campaign must be loaded. The new image is written whole to a file
// of the save's own, then takes the campaign's name in one step, so the name holds the
// old or the new campaign at every moment. Answers saved (with a warning when the
// directory flush or the backup's rename failed after the new image was in place) or why
// nothing changed; a failing file operation is reported, never raised. Once the new image
// is in place, `loaded` holds its file (open and locked) and its bytes, and a short tone
// sounds. Draws nothing.
SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded);

// The name of the save's own files: a number the caller chooses, for a process of that
// number. No save file has such a name, and no other process uses it at the same time.
std::string privateFileName(unsigned long processNumber, int number);

}  // namespace crewdesk
