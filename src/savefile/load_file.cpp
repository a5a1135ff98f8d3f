#include "savefile/load_file.h"

#include "core/errors.h"
#include "savefile/codec.h"

namespace crewdesk {

namespace {

// A name another editor's save replaces, between our open and our lock, may leave us
// holding what has just become its backup: the lock counts only while the name still
// names the locked file. A few tries cover any save; a name replaced again and again is
// a campaign being saved, and so in use.
constexpr int lockTries = 5;

}  // namespace

OpenOutcome openAndReadSaveGame(FileSystem& files, const std::string& typedName, SaveGame& game,
                                LoadedFile& loaded) {
    const std::string diskName = files.resolveName(typedName + ".BSG");
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        FileSystem::Handle handle = -1;
        try {
            handle = files.openExisting(diskName);
        } catch (const FileOpenError& error) {
            if (error.fault() == FileFault::notFound) {
                return OpenOutcome::notFound;
            }
            throw;
        }
        OpenedFile opened(files, handle);
        if (files.lock(handle) == FileSystem::Lock::heldElsewhere) {
            return OpenOutcome::inUse;
        }
        if (!files.names(diskName, handle)) {
            continue;
        }
        // An empty file is no campaign (the game may be about to write it): it stays.
        FileContents contents = readFileContents(files, handle);
        if (contents.length == 0) {
            return OpenOutcome::notFound;
        }
        LoadedFile campaign{.handle = -1, .diskName = diskName, .onDisk = std::move(contents)};
        SaveGame decoded = decodeSaveGame(campaign.base());
        decoded.fileName = typedName;
        releaseCampaign(files, loaded);
        campaign.handle = opened.keep();
        loaded = std::move(campaign);
        game = std::move(decoded);
        return OpenOutcome::loaded;
    }
    return OpenOutcome::inUse;
}

}  // namespace crewdesk
