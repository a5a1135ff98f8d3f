#include "savefile/save.h"

#include <stdexcept>
#include <string>

#include "core/files.h"
#include "core/platform.h"
#include "savefile/backup_name.h"
#include "savefile/codec.h"
#include "savefile/image_file.h"

namespace crewdesk {

// Why the order is what it is: a crash or a failure at any point must never lose the
// campaign. The new image is written and flushed under the backup name first, so that until
// it is safely on disk the loaded file has not been touched (losing only the old backup).
// Then the two names trade places in one step where the file system can. Where it cannot,
// the loaded file first gets a second name ("{}") by a hard link, so that it exists under
// the loaded name or the swap name at every moment, and the new image is renamed over the
// loaded name in one step; without hard links, the loaded file is moved to the swap name,
// the only gap, and moved back if the next rename fails. Every rename but the one over the
// loaded name refuses to replace a file, so a leftover swap file stops the save instead of
// being destroyed. Only then is the directory flushed and the new file reopened as the
// source of the bytes the next save keeps.

namespace {

constexpr double saveToneHz = 3000.0;
constexpr double saveToneTicks = 0.3;

void undoQuietly(FileSystem& files, const std::string& from, const std::string& to, bool link) {
    try {
        if (link) {
            files.remove(from);
        } else {
            files.renameNoReplace(from, to);
        }
    } catch (const std::runtime_error&) {
        // The first failure is the one reported; the swap file keeps the data either way.
    }
}

// Afterwards `loaded` names what `backup` named and `backup` what `loaded` named.
void swapNames(FileSystem& files, const std::string& loaded, const std::string& backup) {
    if (files.exchange(loaded, backup)) {
        return;
    }
    if (files.linkNoReplace(loaded, swapFileName)) {
        try {
            files.renameReplacing(backup, loaded);
        } catch (const std::runtime_error&) {
            undoQuietly(files, swapFileName, loaded, true);  // "{}" is just a second name
            throw;
        }
        files.renameNoReplace(swapFileName, backup);
        return;
    }
    files.renameNoReplace(loaded, swapFileName);
    try {
        files.renameNoReplace(backup, loaded);
    } catch (const std::runtime_error&) {
        undoQuietly(files, swapFileName, loaded, false);
        throw;
    }
    files.renameNoReplace(swapFileName, backup);
}

}  // namespace

void saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game, LoadedFile& loaded) {
    const SaveImage base = readSaveImage(files, loaded.handle);
    const std::string loadedName = loaded.diskName;
    const std::string backupName = files.resolveName(backupFileName(loadedName));

    const FileSystem::Handle backup = files.open(backupName, true);
    files.write(backup, 0, encodeSaveGame(game, base));
    files.flush(backup);
    platform.beep(saveToneHz, saveToneTicks);
    files.closeAll();
    loaded.handle = -1;

    swapNames(files, loadedName, backupName);
    files.flushDirectory();
    loaded.handle = files.open(loadedName, false);
}

}  // namespace crewdesk
