/*
 * Keeps files in a map keyed by folder and name, so the same name in two folders is two files. The
 * program's calls (write, read, remove) check the name with isUserFileName, and the first and last
 * also obey the failure switches; the test's own calls go straight to the map.
 */
#include "support/memory_user_files.h"

#include <stdexcept>

namespace crewdesk {

bool MemoryUserFiles::write(Folder folder, std::string_view name,
                            std::span<const std::uint8_t> bytes) {
    // Counted before the checks, so a write that is refused or made to fail still adds to the
    // count.
    ++writes_;
    if (writesFail_ || failingFolders_.contains(folder) || !isUserFileName(name)) {
        return false;
    }
    files_[{folder, std::string(name)}] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    return true;
}

std::optional<std::vector<std::uint8_t>> MemoryUserFiles::read(Folder folder,
                                                               std::string_view name) {
    const auto found = files_.find({folder, std::string(name)});
    // A file planted by put under a name isUserFileName refuses stays unreadable here, though
    // exists and names show it.
    if (found == files_.end() || !isUserFileName(name)) {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryUserFiles::remove(Folder folder, std::string_view name) {
    ++removals_;
    if (!isUserFileName(name)) {
        return false;
    }
    const auto found = files_.find({folder, std::string(name)});
    // Removing a missing file succeeds even while removals are set to fail: the switch matters
    // only when there is something to erase.
    if (found == files_.end()) {
        return true;
    }
    if (removalsFail_) {
        return false;
    }
    files_.erase(found);
    return true;
}

void MemoryUserFiles::setWritesFail(Folder folder, bool fail) {
    if (fail) {
        failingFolders_.insert(folder);
    } else {
        failingFolders_.erase(folder);
    }
}

void MemoryUserFiles::put(Folder folder, const std::string& name, std::vector<std::uint8_t> bytes) {
    files_[{folder, name}] = std::move(bytes);
}

bool MemoryUserFiles::exists(Folder folder, const std::string& name) const {
    return files_.contains({folder, name});
}

std::vector<std::string> MemoryUserFiles::names(Folder folder) const {
    std::vector<std::string> found;
    for (const auto& [key, bytes] : files_) {
        if (key.first == folder) {
            found.push_back(key.second);
        }
    }
    return found;
}

const std::vector<std::uint8_t>& MemoryUserFiles::bytes(Folder folder,
                                                        const std::string& name) const {
    const auto found = files_.find({folder, name});
    if (found == files_.end()) {
        throw std::out_of_range("no user file " + name);
    }
    return found->second;
}

}  // namespace crewdesk
