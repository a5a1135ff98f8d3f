#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/files.h"
#include "records/savegame.h"
#include "savefile/loaded_file.h"
#include "savefile/save_outcome.h"

namespace crewdesk {

class Platform;

// What the campaign's name held when it was looked at: a file's length and first bytes,
// or nothing (no entry of that name).
using SeenCampaign = std::optional<FileContents>;

// What the campaign's name holds now, against what the save is to replace: the same; other
// contents (or something that is no plain file); nothing; or a file that cannot be read
// (its permissions, a failing medium), which cannot be told to be the same.
enum class DiskCheck { asLoaded, changed, gone, unreadable };
struct DiskLook {
    DiskCheck check = DiskCheck::asLoaded;
    SeenCampaign seen;                   // what it holds, unless unreadable or no plain file
    FileFault fault = FileFault::other;  // why it could not be read, for unreadable
};
DiskLook lookAtCampaign(FileSystem& files, const LoadedFile& loaded, const SeenCampaign& expected);
// Against what the program loaded or last saved.
DiskCheck checkCampaignOnDisk(FileSystem& files, const LoadedFile& loaded);

// How a save ended, and the name that holds what the campaign's name held before it: the
// backup's name as the directory has it (an existing backup keeps its own case), or empty
// when the save put the old campaign under no backup name (there was none, having gone
// since it was loaded; the backup was not updated; nothing was saved). For changedOnDisk,
// what the save found under the campaign's name instead of what it was to replace.
struct SaveReport {
    SaveResult result = SaveResult::writeError;
    std::string backupName;
    SeenCampaign seen;
};

// Writes game under the loaded campaign's name and keeps what that name held before under
// the backup name; the campaign must be loaded. The new image is written whole to a file
// of the save's own, then takes the campaign's name in one step, so the name holds the
// old or the new campaign at every moment. What it replaces must be `accepted` (what was
// loaded or last saved, or what the user was asked about and said yes to; nothing, for a
// campaign accepted as gone): where another program wrote something else there, before or
// during the save, the save takes its image back, leaves that file under the campaign's
// name and answers changedOnDisk with what it found. Answers saved (with a warning when
// the directory flush or the backup's rename failed after the new image was in place) or
// why nothing changed; a failing file operation is reported, never raised. Once the new
// image is in place, `loaded` holds its file (open and locked) and its bytes, and a short
// tone sounds. Draws nothing.
SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded, const SeenCampaign& accepted);
// Accepting what was loaded or last saved.
SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded);
// The same save of a whole file's bytes as they are, no field written over them: a
// version of the campaign given back from its history byte for byte.
SaveReport saveFileImage(FileSystem& files, Platform& platform, std::span<const std::uint8_t> image,
                         LoadedFile& loaded, const SeenCampaign& accepted);

// The name of the save's own files: a number the caller chooses, for a process of that
// number. No save file has such a name; another process may (process numbers are reused,
// across PID namespaces too), so such a name is only ever created exclusively.
std::string privateFileName(unsigned long processNumber, std::uint64_t number);

}  // namespace crewdesk
