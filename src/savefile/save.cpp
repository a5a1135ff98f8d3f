#include "savefile/save.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
// private name first; without hard links, a copy of it does (read from the file, whole,
// flushed). Either way the campaign's name is renamed over once, never removed.
//
// The game may write the campaign at any moment of this, in place or as a new file renamed
// over it or made after a deletion, and its save must never be lost nor displaced unasked.
// So what the name holds is compared with what the save was to replace (what was loaded or
// last saved, or what the user said yes to) just before the placement, through a handle
// kept open on that file: the handle still shows writes into it after its name is gone.
// After an exchange the displaced file is compared again; a difference swaps back. On the
// other routes the handle's file is compared again after the rename, and a difference
// puts it back under the campaign's name (its second name, or a copy of it). Only a game's
// new file renamed over the name between the last look and the rename (microseconds, one
// call apart) can still be replaced unseen there, having no name nor handle left to look
// through; where the name held nothing, a hard link puts the image there without replacing
// anything, and only a disk without links leaves the same gap.
//
// Until the new image is under the campaign's name nothing has changed but files of our
// own, which go again. If the backup's rename fails afterwards, the old campaign is put
// back under the campaign's name, so a failed save changes nothing; only when even that
// fails does the save count as done, the old campaign kept under its private name.

namespace {

constexpr double saveToneHz = 3000.0;
constexpr double saveToneTicks = 0.3;
constexpr std::size_t copyChunk = 64 * 1024;

// The campaign's name held something else than the save was to replace: every step so far
// is undone, and the user is asked about what it held.
struct ChangedOnDisk {
    SeenCampaign seen;
};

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
    // The name holds nothing of value any more (a second name of a file that keeps
    // another): it goes now, while the save goes on.
    void removeNow(const std::string& name) {
        leave(name);
        try {
            files_.remove(name);
        } catch (const ProgramError&) {
            // Nothing more to do, as above.
        }
    }
    // The file stays open: it is the campaign's now.
    void keepOpen(FileSystem::Handle file) { std::erase(opened_, file); }

  private:
    // `attempt` under one private name after the other, until one is free. Leftovers of
    // crashed processes with our number are passed over, however many: the count has no
    // end short of a name that is free.
    template <typename Attempt>
    auto underAFreeName(std::string& name, Attempt attempt) -> decltype(attempt()) {
        for (;;) {
            name = privateFileName(files_.processNumber(), next_++);
            try {
                return attempt();
            } catch (const ProgramError& error) {
                if (error.fault() != FileFault::exists) {
                    throw;
                }
            }
        }
    }

    FileSystem& files_;
    std::vector<std::string> names_;
    std::vector<FileSystem::Handle> opened_;
    std::uint64_t next_ = 1;
};

// What a save did: its result, the open file that the campaign's name holds now, and the
// backup's name where the old campaign went under it (else empty).
struct Placement {
    SaveResult result;
    FileSystem::Handle campaignFile;
    std::string backupName;
};

// The open file `from`, copied whole into `to`.
void copyFile(FileSystem& files, FileSystem::Handle from, FileSystem::Handle to) {
    std::vector<std::uint8_t> chunk(copyChunk);
    std::int64_t offset = 0;
    for (;;) {
        const std::size_t count = files.read(from, offset, chunk);
        if (count == 0) {
            break;
        }
        files.write(to, offset, std::span(chunk).first(count));
        offset += static_cast<std::int64_t>(count);
    }
}

// What the name holds now, for the question: a file's contents, or nothing. What cannot
// be read raises its reason.
SeenCampaign seenUnder(FileSystem& files, const std::string& name) {
    try {
        const OpenedFile file(files, files.openExisting(name));
        return readFileContents(files, file.handle());
    } catch (const ProgramError& error) {
        if (error.fault() == FileFault::notFound) {
            return std::nullopt;
        }
        throw;
    }
}

// The file open as `file` holds what the save was to replace, or the save stops there.
void requireAccepted(FileSystem& files, FileSystem::Handle file, const FileContents& accepted) {
    FileContents now = readFileContents(files, file);
    if (now != accepted) {
        throw ChangedOnDisk{std::move(now)};
    }
}

// The name names the file open as `file`, or the save stops there, asking about what the
// name holds instead.
void requireNames(FileSystem& files, const std::string& name, FileSystem::Handle file) {
    if (!files.names(name, file)) {
        throw ChangedOnDisk{seenUnder(files, name)};
    }
}

// An exchange or a link that found no campaign under the name: it went since it was
// looked at, and the user is asked; any other failure is the save's.
template <typename Step>
auto expectingTheCampaign(FileSystem& files, const std::string& campaign, Step step)
    -> decltype(step()) {
    try {
        return step();
    } catch (const ProgramError& error) {
        if (error.fault() == FileFault::notFound &&
            files.entry(campaign) == FileSystem::Entry::missing) {
            throw ChangedOnDisk{std::nullopt};
        }
        throw;
    }
}

// The name held nothing, and so the user accepted: the image goes there without replacing
// anything a program may have put there meanwhile (a hard link fails on a taken name); on
// a disk without links, a last look just before the rename is all there is.
Placement placeWhereNothingIs(FileSystem& files, SaveLeftovers& made, const std::string& campaign,
                              const std::string& fresh, FileSystem::Handle freshFile) {
    bool linked = false;
    try {
        linked = files.linkNoReplace(fresh, campaign);
    } catch (const ProgramError& error) {
        if (error.fault() == FileFault::exists) {
            throw ChangedOnDisk{seenUnder(files, campaign)};
        }
        throw;
    }
    if (linked) {
        made.removeNow(fresh);
    } else {
        if (files.entry(campaign) != FileSystem::Entry::missing) {
            throw ChangedOnDisk{seenUnder(files, campaign)};
        }
        files.renameReplacing(fresh, campaign);
        made.leave(fresh);
    }
    // Without a campaign to back up, what the backup's name holds is older than it.
    return {SaveResult::saved, freshFile, ""};
}

// After an exchange: `fresh` names what the campaign's name held, which must be the file
// open as `was`, as it was accepted; else the exchange is undone. Then it takes the
// backup's name.
Placement backUpExchanged(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                          const FileContents& accepted, FileSystem::Handle was,
                          const std::string& fresh, FileSystem::Handle freshFile,
                          const std::string& backup) {
    // The image goes back under its private name, which goes with it; should even that
    // fail, what was displaced takes the backup's name, as with any save.
    made.leave(fresh);  // what was displaced: kept, whatever stops the save
    const auto undo = [&] {
        try {
            if (files.exchange(fresh, loaded.diskName)) {
                made.removeLater(fresh);
                return true;
            }
        } catch (const ProgramError&) {
        }
        return false;
    };
    try {
        requireNames(files, fresh, was);
        requireAccepted(files, was, accepted);
    } catch (const ChangedOnDisk&) {
        if (undo()) {
            throw;
        }
    } catch (const ProgramError&) {
        if (undo()) {
            throw;
        }
    }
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

// Without an exchange: `old` names the old campaign besides its name (a second name of
// the file open as `was`, or a copy of it, open as oldFile), and the campaign's name must
// still name `was`, as it was accepted. The new image is renamed over the campaign's
// name; then `was` must still be as accepted (a program writing into it just before the
// rename leaves its save there): else its contents go back under the campaign's name
// (`old` itself for a second name, a new copy of it for a copy). Then `old` is renamed
// over the backup's name.
Placement replaceKeepingOld(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                            const FileContents& accepted, FileSystem::Handle was,
                            const std::string& fresh, FileSystem::Handle freshFile,
                            const std::string& old, FileSystem::Handle oldFile,
                            const std::string& backup) {
    const std::string& campaign = loaded.diskName;
    const bool oldIsWas = files.names(old, was);
    requireAccepted(files, was, accepted);
    requireNames(files, campaign, was);
    files.renameReplacing(fresh, campaign);
    made.leave(fresh);
    made.leave(old);  // the old campaign's only name now
    // Puts `old` back under the campaign's name: the state before the save.
    const auto putBack = [&] {
        files.renameReplacing(old, campaign);
        return oldFile;  // the new image has no name left
    };
    // Anything failing from here on puts the old campaign back: nothing changed.
    try {
        FileContents now = readFileContents(files, was);
        if (now != accepted && files.names(campaign, freshFile)) {
            if (oldIsWas) {
                putBack();
            } else {
                // The copy holds what was accepted: what the program wrote goes back as a
                // copy of its own, and the accepted one goes with the save's other files.
                std::string back;
                const FileSystem::Handle backFile = made.create(back);
                copyFile(files, was, backFile);
                (void)files.copyAttributes(loaded.handle, backFile);
                files.flush(backFile);
                files.renameReplacing(back, campaign);
                made.leave(back);
                made.removeLater(old);
            }
            throw ChangedOnDisk{std::move(now)};
        }
        files.renameReplacing(old, backup);
    } catch (const ProgramError& error) {
        try {
            return {saveFailureOf(error.fault()), putBack(), ""};
        } catch (const ProgramError&) {
            return {SaveResult::savedBackupNotUpdated, freshFile, ""};
        }
    }
    return {SaveResult::saved, freshFile, backup};
}

// The backup's name is a second name of the campaign's file, open as `was`: the new image
// renamed over the campaign's name makes that file the backup. Should a program have
// written into it just before the rename, it takes the campaign's name back (and its
// second name again).
Placement replaceBackedUpByHand(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                                const FileContents& accepted, FileSystem::Handle was,
                                const std::string& fresh, FileSystem::Handle freshFile,
                                const std::string& backup) {
    const std::string& campaign = loaded.diskName;
    requireAccepted(files, was, accepted);
    requireNames(files, campaign, was);
    files.renameReplacing(fresh, campaign);
    made.leave(fresh);
    try {
        FileContents now = readFileContents(files, was);
        if (now != accepted && files.names(campaign, freshFile) && files.names(backup, was)) {
            files.renameReplacing(backup, campaign);
            try {
                (void)files.linkNoReplace(campaign, backup);
            } catch (const ProgramError&) {
                // The backup's name stays free: what it held is the campaign again.
            }
            throw ChangedOnDisk{std::move(now)};
        }
    } catch (const ProgramError&) {
        // Nothing more can be compared: the save stands, its backup the campaign's file.
    }
    return {SaveResult::saved, freshFile, backup};
}

// Windows' one call: the campaign's file must be under the backup's name afterwards, as it
// was accepted; else the call is made the other way round, the image going back under its
// private name. Where that fails too, the save stands: the other program's file is the
// backup, whole.
Placement checkReplaced(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                        const FileContents& accepted, const std::string& fresh,
                        FileSystem::Handle freshFile, const std::string& backup) {
    made.leave(fresh);
    SeenCampaign displaced;
    try {
        displaced = seenUnder(files, backup);
    } catch (const ProgramError&) {
        return {SaveResult::saved, freshFile, backup};  // nothing more to compare
    }
    if (displaced == accepted) {
        return {SaveResult::saved, freshFile, backup};
    }
    try {
        if (files.replaceKeepingBackup(backup, loaded.diskName, fresh)) {
            made.removeLater(fresh);
            throw ChangedOnDisk{std::move(displaced)};
        }
    } catch (const ProgramError&) {
    }
    return {SaveResult::saved, freshFile, backup};
}

// attributesKept turns false when a file the save made could not be given everything about
// the campaign's file (its access lists, say).
Placement writeAndPlace(FileSystem& files, SaveLeftovers& made, const LoadedFile& loaded,
                        std::span<const std::uint8_t> image, const SeenCampaign& accepted,
                        bool& attributesKept) {
    const std::string& campaign = loaded.diskName;
    const std::string backup = files.resolveName(backupFileName(campaign));
    if (files.entry(backup) == FileSystem::Entry::other) {
        return {SaveResult::backupBlocked, loaded.handle, ""};
    }
    const FileSystem::Entry campaignEntry = files.entry(campaign);
    if (campaignEntry == FileSystem::Entry::other) {
        return {SaveResult::writeError, loaded.handle, ""};
    }
    if ((campaignEntry == FileSystem::Entry::missing) != !accepted.has_value()) {
        throw ChangedOnDisk{seenUnder(files, campaign)};
    }
    // The game could not write a campaign its player may not write: neither does a save.
    files.checkWritable(campaign);

    std::string fresh;
    const FileSystem::Handle freshFile = made.create(fresh);
    files.write(freshFile, 0, image);
    attributesKept = files.copyAttributes(loaded.handle, freshFile);
    files.flush(freshFile);
    files.lock(freshFile);  // before it takes the name: the lock moves with the campaign

    if (!accepted) {
        return placeWhereNothingIs(files, made, campaign, fresh, freshFile);
    }
    // The file under the campaign's name, held open from here on and compared: it must be
    // what the save was to replace.
    const OpenedFile was(
        files, expectingTheCampaign(files, campaign, [&] { return files.openExisting(campaign); }));
    requireAccepted(files, was.handle(), *accepted);

    // The backup's name a second name of the campaign's file, made by hand: that file is
    // the backup as soon as the new image has the campaign's name.
    if (files.names(campaign, loaded.handle) && files.names(backup, loaded.handle)) {
        return replaceBackedUpByHand(files, made, loaded, *accepted, was.handle(), fresh, freshFile,
                                     backup);
    }
    // Where the system replaces an open file keeping the old one under the backup name in
    // one call, that call is the whole placement.
    if (files.replaceKeepingBackup(fresh, campaign, backup)) {
        return checkReplaced(files, made, loaded, *accepted, fresh, freshFile, backup);
    }
    if (expectingTheCampaign(files, campaign, [&] { return files.exchange(fresh, campaign); })) {
        return backUpExchanged(files, made, loaded, *accepted, was.handle(), fresh, freshFile,
                               backup);
    }
    std::string old;
    if (expectingTheCampaign(files, campaign, [&] { return made.link(campaign, old); })) {
        requireNames(files, old, was.handle());
        return replaceKeepingOld(files, made, loaded, *accepted, was.handle(), fresh, freshFile,
                                 old, loaded.handle, backup);
    }
    const FileSystem::Handle copyFileHandle = made.create(old);
    copyFile(files, was.handle(), copyFileHandle);
    attributesKept = files.copyAttributes(loaded.handle, copyFileHandle) && attributesKept;
    files.flush(copyFileHandle);
    files.lock(copyFileHandle);  // it may have to take the campaign's name back
    return replaceKeepingOld(files, made, loaded, *accepted, was.handle(), fresh, freshFile, old,
                             copyFileHandle, backup);
}

}  // namespace

std::string privateFileName(unsigned long processNumber, std::uint64_t number) {
    return "crewdesk-" + std::to_string(processNumber) + "-" + std::to_string(number) + ".tmp";
}

DiskLook lookAtCampaign(FileSystem& files, const LoadedFile& loaded, const SeenCampaign& expected) {
    DiskLook look;
    try {
        look.seen = seenUnder(files, loaded.diskName);
    } catch (const ProgramError& error) {
        if (error.fault() == FileFault::notPlainFile) {
            look.check = DiskCheck::changed;  // a directory, say: something else is there
            return look;
        }
        // What cannot be read cannot be told to be the same, nor saved over as the game
        // would: its reason is the save's.
        look.check = DiskCheck::unreadable;
        look.fault = error.fault();
        return look;
    }
    if (look.seen == expected) {
        look.check = DiskCheck::asLoaded;
    } else {
        look.check = look.seen ? DiskCheck::changed : DiskCheck::gone;
    }
    return look;
}

DiskCheck checkCampaignOnDisk(FileSystem& files, const LoadedFile& loaded) {
    return lookAtCampaign(files, loaded, loaded.onDisk).check;
}

SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded) {
    return saveSaveGame(files, platform, game, loaded, loaded.onDisk);
}

SaveReport saveSaveGame(FileSystem& files, Platform& platform, const SaveGame& game,
                        LoadedFile& loaded, const SeenCampaign& accepted) {
    return saveFileImage(files, platform, encodeSaveGame(game, loaded.base()), loaded, accepted);
}

SaveReport saveFileImage(FileSystem& files, Platform& platform, std::span<const std::uint8_t> image,
                         LoadedFile& loaded, const SeenCampaign& accepted) {
    Placement placement{SaveResult::writeError, loaded.handle, ""};
    bool attributesKept = true;
    {
        SaveLeftovers made(files);
        try {
            placement = writeAndPlace(files, made, loaded, image, accepted, attributesKept);
        } catch (const ChangedOnDisk& changed) {
            return {SaveResult::changedOnDisk, "", changed.seen};
        } catch (const ProgramError& error) {
            return {saveFailureOf(error.fault()), "", std::nullopt};
        }
        if (placement.campaignFile != loaded.handle) {
            made.keepOpen(placement.campaignFile);
            files.close(loaded.handle);
            loaded.handle = placement.campaignFile;
        }
    }
    if (!isPlaced(placement.result)) {
        return {placement.result, "", std::nullopt};
    }
    loaded.onDisk = FileContents{static_cast<std::int64_t>(image.size()),
                                 std::vector<std::uint8_t>(image.begin(), image.end())};
    platform.beep(saveToneHz, saveToneTicks);
    try {
        files.flushDirectory();
    } catch (const ProgramError&) {
        if (placement.result == SaveResult::saved) {
            return {SaveResult::savedNotFlushed, placement.backupName, std::nullopt};
        }
    }
    if (placement.result == SaveResult::saved && !attributesKept) {
        return {SaveResult::savedAccessNotCopied, placement.backupName, std::nullopt};
    }
    return {placement.result, placement.backupName, std::nullopt};
}

}  // namespace crewdesk
