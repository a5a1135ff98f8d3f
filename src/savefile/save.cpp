#include "savefile/save.h"

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/files.h"
#include "core/platform.h"
#include "savefile/backup_name.h"
#include "savefile/codec.h"

namespace crewdesk {

// Why the order is what it is. The campaign's name must hold a whole campaign, the old or
// the new, at every moment, whatever fails or kills the program; the backup must end up
// holding what the name held just before; and no other process may write our files: two
// editors of two campaigns sharing one backup name (CAMP1 and CAMP2 both back up to CAMP})
// both save through that name.
//
// So the new image is written whole, flushed and locked under a private name first (a file
// created exclusively is ours alone), and takes the campaign's name in one step. Only then
// does the old campaign take the backup name, in one step too: the other editor can only
// ever put its own old campaign there, never its image under our name. Where the file
// system can swap two names, one exchange does the first step and leaves the old campaign
// under the private name. Where it cannot, a hard link gives the old campaign a second
// private name first; without hard links, a copy of it does (read from the name, whole,
// flushed). Either way the campaign's name is renamed over once, never removed.
//
// Until the new image is under the campaign's name nothing has changed but files of our
// own, which go again. If the backup's rename fails afterwards, the old campaign is put
// back under the campaign's name, so a failed save changes nothing; only when even that
// fails does the save count as done, the old campaign kept under its private name.

namespace {

constexpr double saveToneHz = 3000.0;
constexpr double saveToneTicks = 0.3;
// Private names left by crashes of a process with our number are passed over, never used.
constexpr int privateNameTries = 1000;
constexpr std::size_t copyChunk = 64 * 1024;

// The files and names a save made: on every way out the files are closed and the names
// removed again, except those the save keeps.
class SaveLeftovers {
  public:
    explicit SaveLeftovers(FileSystem& files) : files_(files) {}
    ~SaveLeftovers() {
        for (const FileSystem::Handle file : opened_) {
            files_.close(file);
        }
        for (const std::string& name : names_) {
            try {
                files_.remove(name);
            } catch (const ProgramError&) {
                // Nothing more to do: a name of our own that holds nothing of value.
            }
        }
    }
    SaveLeftovers(const SaveLeftovers&) = delete;
    SaveLeftovers& operator=(const SaveLeftovers&) = delete;

    // A new file under the first private name nothing holds.
    FileSystem::Handle create(std::string& name) {
        return underAFreeName(name, [&] {
            const FileSystem::Handle file = files_.createExclusive(name);
            names_.push_back(name);
            opened_.push_back(file);
            return file;
        });
    }

    // A private second name of the file of `existing`; false where there are no hard links.
    bool link(const std::string& existing, std::string& name) {
        return underAFreeName(name, [&] {
            if (!files_.linkNoReplace(existing, name)) {
                return false;
            }
            names_.push_back(name);
            return true;
        });
    }

    // The name is gone, or holds what must stay: it is left alone.
    void leave(const std::string& name) { std::erase(names_, name); }
    // The name holds the save's own file again: it goes.
    void removeLater(const std::string& name) { names_.push_back(name); }
    // The file stays open: it is the campaign's now.
    void keepOpen(FileSystem::Handle file) { std::erase(opened_, file); }

  private:
    // `attempt` under one private name after the other, until one is free.
    template <typename Attempt>
    auto underAFreeName(std::string& name, Attempt attempt) -> decltype(attempt()) {
        for (int tries = 0; tries < privateNameTries; ++tries) {
            name = privateFileName(files_.processNumber(), next_++);
            try {
                return attempt();
            } catch (const ProgramError& error) {
                if (error.fault() != FileFault::exists) {
                    throw;
                }
            }
        }
        throw InternalError("no private file name is free", FileFault::exists);
    }

    FileSystem& files_;
    std::vector<std::string> names_;
    std::vector<FileSystem::Handle> opened_;
    int next_ = 1;
};

// What a save did: its result, the open file that the campaign's name holds now, and the
// backup's name where the old campaign went under it (else empty).
struct Placement {
    SaveResult result;
    FileSystem::Handle campaignFile;
    std::string backupName;
};

// The file under `name`, copied whole into `to`.
void copyFileNamed(FileSystem& files, const std::string& name, FileSystem::Handle to) {
    const OpenedFile from(files, files.openExisting(name));
    std::vector<std::uint8_t> chunk(copyChunk);
    std::int64_t offset = 0;
    for (;;) {
        const std::size_t count = files.read(from.handle(), offset, chunk);
        if (count == 0) {
            break;
        }
        files.write(to, offset, std::span(chunk).first(count));
        offset += static_cast<std::int64_t>(count);
    }
}

// After an exchange: `fresh` names the old campaign, which takes the backup's name.
Placement backUpExchanged(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                          const std::string& fresh, FileSystem::Handle freshFile,
                          const std::string& backup) {
    made.leave(fresh);
    try {
        files.renameReplacing(fresh, backup);
    } catch (const ProgramError& error) {
        bool undone = false;
        try {
            undone = files.exchange(fresh, loaded.diskName);
        } catch (const ProgramError&) {
        }
        if (!undone) {
            return {SaveResult::savedBackupNotUpdated, freshFile, ""};
        }
        made.removeLater(fresh);  // the new image again, as before the exchange
        return {saveFailureOf(error.fault()), loaded.handle, ""};
    }
    return {SaveResult::saved, freshFile, backup};
}

// Without an exchange: `old` names the old campaign besides its name (a second name or a
// copy, open as oldFile); the new image is renamed over the campaign's name, then `old`
// over the backup's.
Placement replaceKeepingOld(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                            const std::string& fresh, FileSystem::Handle freshFile,
                            const std::string& old, FileSystem::Handle oldFile,
                            const std::string& backup) {
    files.renameReplacing(fresh, loaded.diskName);
    made.leave(fresh);
    made.leave(old);  // the old campaign's only name now
    try {
        files.renameReplacing(old, backup);
    } catch (const ProgramError& error) {
        try {
            files.renameReplacing(old, loaded.diskName);
        } catch (const ProgramError&) {
            return {SaveResult::savedBackupNotUpdated, freshFile, ""};
        }
        return {saveFailureOf(error.fault()), oldFile, ""};  // the new image has no name left
    }
    return {SaveResult::saved, freshFile, backup};
}

// attributesKept turns false when a file the save made could not be given everything about
// the campaign's file (its access lists, say).
Placement writeAndPlace(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                        const SaveImage& image, bool& attributesKept) {
    const std::string& campaign = loaded.diskName;
    const std::string backup = files.resolveName(backupFileName(campaign));
    if (files.entry(backup) == FileSystem::Entry::other) {
        return {SaveResult::backupBlocked, loaded.handle, ""};
    }
    const FileSystem::Entry campaignEntry = files.entry(campaign);
    if (campaignEntry == FileSystem::Entry::other) {
        return {SaveResult::writeError, loaded.handle, ""};
    }
    // The game could not write a campaign its player may not write: neither does a save.
    files.checkWritable(campaign);

    std::string fresh;
    const FileSystem::Handle freshFile = made.create(fresh);
    files.write(freshFile, 0, image);
    attributesKept = files.copyAttributes(loaded.handle, freshFile);
    files.flush(freshFile);
    files.lock(freshFile);  // before it takes the name: the lock moves with the campaign

    // Gone since it was loaded, and saved all the same: there is nothing to back up. Or
    // the backup's name is a second name of the campaign's file, made by hand: that file
    // is the backup as soon as the new image has the campaign's name.
    if (campaignEntry == FileSystem::Entry::missing ||
        (files.names(campaign, loaded.handle) && files.names(backup, loaded.handle))) {
        files.renameReplacing(fresh, campaign);
        made.leave(fresh);
        // Without a campaign to back up, what the backup's name holds is older than it.
        const bool backedUp = campaignEntry != FileSystem::Entry::missing;
        return {SaveResult::saved, freshFile, backedUp ? backup : std::string()};
    }
    // Where the system replaces an open file keeping the old one under the backup name in
    // one call, that call is the whole placement.
    if (files.replaceKeepingBackup(fresh, campaign, backup)) {
        made.leave(fresh);
        return {SaveResult::saved, freshFile, backup};
    }
    if (files.exchange(fresh, campaign)) {
        return backUpExchanged(files, made, loaded, fresh, freshFile, backup);
    }
    std::string old;
    if (made.link(campaign, old)) {
        return replaceKeepingOld(files, made, loaded, fresh, freshFile, old, loaded.handle, backup);
    }
    const FileSystem::Handle copyFile = made.create(old);
    copyFileNamed(files, campaign, copyFile);
    attributesKept = files.copyAttributes(loaded.handle, copyFile) && attributesKept;
    files.flush(copyFile);
    files.lock(copyFile);  // it may have to take the campaign's name back
    return replaceKeepingOld(files, made, loaded, fresh, freshFile, old, copyFile, backup);
}

}  // namespace

std::string privateFileName(unsigned long processNumber, int number) {
    return "crewdesk-" + std::to_string(processNumber) + "-" + std::to_string(number) + ".tmp";
}

DiskCheck checkCampaignOnDisk(FileSystem& files, const LoadedFile& loaded) {
    FileContents now;
    try {
        const OpenedFile file(files, files.openExisting(loaded.diskName));
        now = readFileContents(files, file.handle());
    } catch (const ProgramError& error) {
        // What cannot be read cannot be told to be the same.
        return error.fault() == FileFault::notFound ? DiskCheck::gone : DiskCheck::changed;
    }
    return now == loaded.onDisk ? DiskCheck::asLoaded : DiskCheck::changed;
}

SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded) {
    const SaveImage image = encodeSaveGame(game, loaded.base());
    SaveLeftovers made(files);
    Placement placement{SaveResult::writeError, loaded.handle, ""};
    bool attributesKept = true;
    try {
        placement = writeAndPlace(files, made, loaded, image, attributesKept);
    } catch (const ProgramError& error) {
        return {saveFailureOf(error.fault()), ""};
    }
    if (placement.campaignFile != loaded.handle) {
        made.keepOpen(placement.campaignFile);
        files.close(loaded.handle);
        loaded.handle = placement.campaignFile;
    }
    if (!isPlaced(placement.result)) {
        return {placement.result, ""};
    }
    loaded.onDisk = FileContents{static_cast<std::int64_t>(image.size()),
                                 std::vector<std::uint8_t>(image.begin(), image.end())};
    platform.beep(saveToneHz, saveToneTicks);
    try {
        files.flushDirectory();
    } catch (const ProgramError&) {
        if (placement.result == SaveResult::saved) {
            return {SaveResult::savedNotFlushed, placement.backupName};
        }
    }
    if (placement.result == SaveResult::saved && !attributesKept) {
        return {SaveResult::savedAccessNotCopied, placement.backupName};
    }
    return {placement.result, placement.backupName};
}

}  // namespace crewdesk
