#include "savefile/load_file.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "core/file_name.h"
#include "core/text_encoding.h"
#include "roster/field_rows.h"
#include "savefile/codec.h"

namespace crewdesk {

namespace {

// A name another editor's save replaces, between our open and our lock, may leave us
// holding what has just become its backup: the lock counts only while the name still
// names the locked file. A few tries cover any save; a name replaced again and again is
// a campaign being saved, and so in use.
constexpr int lockTries = 5;

constexpr std::string_view campaignExtension = ".BSG";

// A name the file-name prompt could have found: NAME.BSG, the extension in any case, NAME
// as many characters as the prompt takes, each one code page 437 has and none below code
// 33; the prompt's text of it, or none.
std::optional<std::string> promptTextOf(std::string_view fileName) {
    const std::size_t longest = fieldRow(Field::fileName).range.high;
    if (fileName.size() <= campaignExtension.size() ||
        !equalIgnoringAsciiCase(fileName.substr(fileName.size() - campaignExtension.size()),
                                campaignExtension)) {
        return std::nullopt;
    }
    const Cp437Name name =
        cp437FromName(fileName.substr(0, fileName.size() - campaignExtension.size()));
    if (name.lacking || name.text.size() > longest ||
        !std::all_of(name.text.begin(), name.text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 33; })) {
        return std::nullopt;
    }
    return name.text;
}

// A campaign reached through a symbolic link is the file at its end, worked on in that
// file's directory: the save's private file, backup and lock go beside it, and the link
// stays as it is. The directory becomes the current one for good, as a file opened from
// outside does; a link that leads to no campaign name the prompt could take changes
// nothing. The target's name on disk; none when the name is no link.
std::optional<std::string> followLink(FileSystem& files, const std::string& diskName,
                                      const LoadedFile& loaded) {
    const std::optional<FileSystem::LinkTarget> target = files.linkTarget(diskName);
    if (!target) {
        return std::nullopt;
    }
    if (!promptTextOf(target->name)) {
        throw FileOpenError(
            "'" + diskName + "' leads to '" + target->name + "', which is no campaign's name",
            FileFault::nameRefused);
    }
    // The loaded campaign's directory stays while it is open (the prompt again after an
    // error): its saves go there.
    if (loaded.isLoaded()) {
        throw FileOpenError("'" + diskName + "' leads out of the loaded campaign's directory",
                            FileFault::notPlainFile);
    }
    files.bindDirectory(target->directory);
    return files.resolveName(target->name);
}

}  // namespace

OpenOutcome openAndReadSaveGame(FileSystem& files, const std::string& typedName, SaveGame& game,
                                LoadedFile& loaded) {
    std::string diskName = files.resolveName(typedName + std::string(campaignExtension));
    // The header shows the name of the campaign loaded: through a link, its target's.
    std::string shownName = typedName;
    if (std::optional<std::string> target = followLink(files, diskName, loaded)) {
        diskName = std::move(*target);
        shownName = promptTextOf(diskName).value_or(shownName);
    }
    for (int attempt = 0; attempt < lockTries; ++attempt) {
        FileSystem::Handle handle = -1;
        try {
            handle = files.openExisting(diskName);
        } catch (const FileOpenError& error) {
            if (error.fault() == FileFault::notFound) {
                return OpenOutcome::notFound;
            }
            if (error.fault() == FileFault::inUse) {
                return OpenOutcome::heldByProgram;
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
        decoded.fileName = shownName;
        releaseCampaign(files, loaded);
        campaign.handle = opened.keep();
        loaded = std::move(campaign);
        game = std::move(decoded);
        return OpenOutcome::loaded;
    }
    return OpenOutcome::inUse;
}

}  // namespace crewdesk
