/*
 * Models directories as maps from names to slots, where a file's slot points to a shared File.
 * Hard links and open handles hold that same File, so they see each other's changes, and a file
 * stays readable through its handle after its name is gone. Calls taking a name look it up with
 * find in the bound directory; calls taking a handle go through openFile. Operations that change
 * entries make their checks first, so that a refusal leaves the directory as it was.
 */
#include "support/memory_files.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/file_name.h"
#include "core/text_encoding.h"

namespace crewdesk {

// The exact spelling wins; only when it is missing and case is ignored are the entries scanned,
// both names folded. A listed "Plan.txt" is then found by "plan.txt". The scan stops at the first
// match in the map's order.
std::map<std::string, MemoryFiles::Slot>::iterator MemoryFiles::find(const std::string& name) {
    auto found = entries().find(name);
    if (found == entries().end() && ignoresCase_) {
        found = std::find_if(entries().begin(), entries().end(), [&](const auto& entry) {
            return foldedUtf8(readableName(entry.first)) == foldedUtf8(readableName(name));
        });
    }
    return found;
}

std::map<std::string, MemoryFiles::Slot>::const_iterator MemoryFiles::find(
    const std::string& name) const {
    // The const entries() uses at(), which needs bound_ to name an existing directory;
    // bindDirectory sees to that.
    auto found = entries().find(name);
    if (found == entries().end() && ignoresCase_) {
        found = std::find_if(entries().begin(), entries().end(), [&](const auto& entry) {
            return foldedUtf8(readableName(entry.first)) == foldedUtf8(readableName(name));
        });
    }
    return found;
}

void MemoryFiles::place(const std::string& name, Slot slot) {
    // Erasing first matters where case is ignored: placing "a.txt" over "A.txt" must leave one
    // entry, in the new spelling, which assigning to the map alone would not do.
    erase(name);
    entries()[name] = std::move(slot);
}

void MemoryFiles::putFile(const std::string& name, std::vector<std::uint8_t> bytes, unsigned mode) {
    // A new File, so handles open on an earlier file of this name keep the old bytes, whereas
    // overwrite changes the File they share.
    auto file = std::make_shared<File>();
    file->bytes = std::move(bytes);
    file->mode = mode;
    place(name, Slot{Kind::file, std::move(file), {}});
}

void MemoryFiles::putLink(const std::string& name, const std::string& directory,
                          const std::string& target) {
    // The target is not checked here; linkTarget finds out whether it exists.
    place(name, Slot{Kind::link, nullptr, {directory, target}});
}

void MemoryFiles::putFileIn(const std::string& directory, const std::string& name,
                            std::vector<std::uint8_t> bytes) {
    auto file = std::make_shared<File>();
    file->bytes = std::move(bytes);
    // Goes straight to the named directory's map, which operator[] makes when missing, without
    // binding it. Only an entry of the exact same spelling is replaced.
    directories_[directory][name] = Slot{Kind::file, std::move(file), {}};
}

void MemoryFiles::bindDirectory(const std::string& directory) {
    if (!openFiles_.empty()) {
        throw std::logic_error("a directory bound while a file is open");
    }
    // Must come before bound_ is set: the non-const entries() would silently make a missing
    // directory.
    if (!directories_.contains(directory)) {
        throw FileOpenError("no directory '" + directory + "'", FileFault::notFound);
    }
    bound_ = directory;
}

void MemoryFiles::putDirectory(const std::string& name) {
    place(name, Slot{Kind::directory, nullptr, {}});
}

void MemoryFiles::putOther(const std::string& name) {
    place(name, Slot{Kind::other, nullptr, {}});
}

void MemoryFiles::overwrite(const std::string& name, std::vector<std::uint8_t> bytes) {
    Slot& slot = existingSlot(name);
    if (!slot.file) {
        throw InternalError("no file '" + name + "'");
    }
    slot.file->bytes = std::move(bytes);
}

void MemoryFiles::setMode(const std::string& name, unsigned mode) {
    Slot& slot = existingSlot(name);
    // Only files have a File to hold a mode; other entries are left as they are.
    if (slot.file) {
        slot.file->mode = mode;
    }
}

unsigned MemoryFiles::mode(const std::string& name) const {
    const auto found = find(name);
    if (found == entries().end() || !found->second.file) {
        throw InternalError("no file '" + name + "'");
    }
    return found->second.file->mode;
}

bool MemoryFiles::isFile(const std::string& name) const {
    const auto found = find(name);
    return found != entries().end() && found->second.kind == Kind::file;
}

const std::vector<std::uint8_t>& MemoryFiles::bytes(const std::string& name) const {
    const auto found = find(name);
    if (found == entries().end() || !found->second.file) {
        throw InternalError("no file '" + name + "'");
    }
    // A reference to the live bytes, not a copy: later writes show through it, and it lasts only
    // as long as the File.
    return found->second.file->bytes;
}

std::vector<std::string> MemoryFiles::names() const {
    std::vector<std::string> result;
    // Entries of every kind are listed, in the map's order.
    for (const auto& [name, slot] : entries()) {
        result.push_back(name);
    }
    return result;
}

void MemoryFiles::closeAll() noexcept {
    // close erases the entry, so the loop takes the first one anew each time. Going through close
    // also releases the locks.
    while (!openFiles_.empty()) {
        close(openFiles_.begin()->first);
    }
}

std::string MemoryFiles::resolveName(const std::string& name) {
    requirePlainFileName(name);
    // As PosixFiles: the name in UTF-8, then in its own bytes, then ignoring case.
    NameLookup lookup = NameLookup::of(name);
    for (const auto& [listed, slot] : entries()) {
        lookup.see(listed, readableName(listed));
    }
    if (std::optional<std::string> exact = lookup.exact()) {
        return *std::move(exact);
    }
    // On a disk that ignores case, what a form finds is the one entry listed.
    if (ignoresCase_) {
        for (const std::string& form : {lookup.firstForm(), name}) {
            if (const auto found = find(form); found != entries().end()) {
                // Returns the spelling listed in the directory, not the one asked for.
                return found->first;
            }
        }
    }
    const std::vector<std::string>& matches = lookup.caseMatches();
    if (matches.size() > 1) {
        throw FileOpenError("several files match '" + name + "' ignoring case",
                            FileFault::ambiguousName);
    }
    // With no match the name comes back unchanged, so a caller can go on to create it or be told
    // that it is missing.
    return matches.empty() ? name : matches.front();
}

FileSystem::Entry MemoryFiles::entry(const std::string& name) {
    requirePlainFileName(name);
    const auto found = find(name);
    if (found == entries().end()) {
        return Entry::missing;
    }
    // A link is not followed here and counts as other, even when it leads to a plain file.
    return found->second.kind == Kind::file ? Entry::plainFile : Entry::other;
}

std::optional<FileSystem::LinkTarget> MemoryFiles::linkTarget(const std::string& name) {
    requirePlainFileName(name);
    auto found = find(name);
    if (found == entries().end() || found->second.kind != Kind::link) {
        return std::nullopt;
    }
    constexpr int maximumLinks = 40;
    // The limit ends cycles: a link to itself is found again 40 times and then refused.
    for (int links = 0; links < maximumLinks; ++links) {
        LinkTarget target = found->second.target;
        const auto directory = directories_.find(target.directory);
        if (directory == directories_.end()) {
            throw FileOpenError("'" + name + "' leads nowhere", FileFault::notFound);
        }
        // Looked up as this directory looks names up.
        const std::string bound = std::exchange(bound_, target.directory);
        found = find(target.name);
        // find searches the bound directory, hence the brief switch. It is undone before the
        // throws below, so a link leading nowhere does not leave another directory bound. The
        // iterator stays valid, as no map has changed.
        bound_ = bound;
        if (found == directory->second.end()) {
            throw FileOpenError("'" + name + "' leads nowhere", FileFault::notFound);
        }
        if (found->second.kind == Kind::file) {
            // Names the end of the chain: if a leads to b and b to c.txt, the answer is the
            // directory and name held by b.
            return target;
        }
        if (found->second.kind != Kind::link) {
            throw FileOpenError("'" + name + "' leads to no plain file", FileFault::notPlainFile);
        }
    }
    throw FileOpenError("too many links from '" + name + "'", FileFault::notPlainFile);
}

void MemoryFiles::checkWritable(const std::string& name) {
    requirePlainFileName(name);
    const auto found = find(name);
    // A missing name passes, without a look at the medium.
    if (found == entries().end()) {
        return;
    }
    requireWritableMedium("write '" + name + "'");
    // 0200 is the owner's write bit: 0644 has it, 0444 does not. The null test comes first because
    // only files have a mode.
    if (!found->second.file || (found->second.file->mode & 0200) == 0) {
        throw InternalError("may not write '" + name + "'", FileFault::noPermission);
    }
}

bool MemoryFiles::names(const std::string& name, Handle file) {
    requirePlainFileName(name);
    const std::shared_ptr<File>& open = openFile(file).file;
    const auto found = find(name);
    // Compares identity, not contents: another hard link to the open file answers true, a file
    // with equal bytes false. Entries that are no files hold null and never match.
    return found != entries().end() && found->second.file == open;
}

FileSystem::Handle MemoryFiles::openHandle(std::shared_ptr<File> file, bool writable) {
    // Numbers start at 1 and are not handed out again, so 0 can mean unlocked in lockedBy and a
    // closed handle is not mistaken for a newer one.
    const Handle handle = nextHandle_++;
    openFiles_.emplace(handle, OpenFile{std::move(file), writable});
    return handle;
}

FileSystem::Handle MemoryFiles::openExisting(const std::string& name) {
    requirePlainFileName(name);
    const auto found = find(name);
    if (found == entries().end()) {
        throw FileOpenError("no such file: '" + name + "'", FileFault::notFound);
    }
    // Must precede the mode test, which reads through a pointer that is null for other kinds.
    if (found->second.kind != Kind::file) {
        throw FileOpenError("not a plain file: '" + name + "'", FileFault::notPlainFile);
    }
    // The owner's read bit is tested on opening only; a later setMode does not affect the handle.
    if ((found->second.file->mode & 0400) == 0) {
        throw FileOpenError("may not read '" + name + "'", FileFault::noPermission);
    }
    return openHandle(found->second.file, false);
}

FileSystem::Handle MemoryFiles::createExclusive(const std::string& name) {
    requirePlainFileName(name);
    // Any kind of entry counts, and where case is ignored any spelling, so place below replaces
    // nothing.
    if (exists(name)) {
        throw FileOpenError("'" + name + "' exists", FileFault::exists);
    }
    requireWritableMedium("create '" + name + "'");
    auto file = std::make_shared<File>();
    file->mode = 0600;
    place(name, Slot{Kind::file, file, {}});
    // The one place that opens a handle for writing; those from openExisting can only read.
    return openHandle(std::move(file), true);
}

void MemoryFiles::requireWritableMedium(const std::string& what) const {
    if (readOnlyMedium_) {
        throw InternalError("cannot " + what + ": read-only medium", FileFault::readOnlyMedium);
    }
}

MemoryFiles::Slot& MemoryFiles::existingSlot(const std::string& name) {
    requirePlainFileName(name);
    const auto found = find(name);
    if (found == entries().end()) {
        throw InternalError("no such file: '" + name + "'", FileFault::notFound);
    }
    // The reference lasts until the entry is erased, so operations that move names copy the slot
    // instead.
    return found->second;
}

MemoryFiles::OpenFile& MemoryFiles::openFile(Handle file) {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file " + std::to_string(file) + " is not open", FileFault::notOpen);
    }
    return found->second;
}

std::int64_t MemoryFiles::length(Handle file) {
    return static_cast<std::int64_t>(openFile(file).file->bytes.size());
}

std::size_t MemoryFiles::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    const std::vector<std::uint8_t>& data = openFile(file).file->bytes;
    if (offset < 0) {
        throw InternalError("negative read offset");
    }
    // Reading at or past the end gives 0 bytes, not an error.
    if (offset >= static_cast<std::int64_t>(data.size())) {
        return 0;
    }
    const auto start = static_cast<std::size_t>(offset);
    // Reads short near the end: with 10 bytes stored, offset 8 and room for 4, it copies 2.
    const std::size_t count = std::min(out.size(), data.size() - start);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start), count, out.begin());
    return count;
}

void MemoryFiles::write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) {
    OpenFile& open = openFile(file);
    if (!open.writable) {
        throw InternalError("file " + std::to_string(file) + " is open for reading",
                            FileFault::noPermission);
    }
    // The size is compared with the room left, so no sum can overflow; the offset is tested first
    // to keep that room from being negative. At offset 1048570 there is room for 6 bytes, and 7
    // are refused.
    if (offset < 0 || offset > maximumFileSize ||
        static_cast<std::int64_t>(data.size()) > maximumFileSize - offset) {
        throw InternalError("no space left for file " + std::to_string(file), FileFault::noSpace);
    }
    std::vector<std::uint8_t>& contents = open.file->bytes;
    const auto start = static_cast<std::size_t>(offset);
    // Only ever grows the file, filling a gap with zeros: 2 bytes written at offset 5 of a 3-byte
    // file make it 7 long, with bytes 3 and 4 zero.
    if (contents.size() < start + data.size()) {
        contents.resize(start + data.size(), 0);
    }
    std::copy(data.begin(), data.end(), contents.begin() + static_cast<std::ptrdiff_t>(start));
}

void MemoryFiles::flush(Handle file) {
    // Nothing is buffered, so all that remains is to throw when the handle is not open.
    openFile(file);
}

bool MemoryFiles::copyAttributes(Handle from, Handle to) {
    const unsigned mode = openFile(from).file->mode;
    openFile(to).file->mode = mode;
    return true;
}

FileSystem::Lock MemoryFiles::lock(Handle file) {
    File& locked = *openFile(file).file;
    // The lock belongs to the File, so handles opened through two hard links conflict, while the
    // holder may lock again.
    if (locked.lockedBy != 0 && locked.lockedBy != file) {
        return Lock::heldElsewhere;
    }
    locked.lockedBy = file;
    return Lock::taken;
}

void MemoryFiles::close(Handle file) noexcept {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        return;
    }
    // Only the holder's close releases the lock; closing another handle on the same file leaves it
    // held.
    if (found->second.file->lockedBy == file) {
        found->second.file->lockedBy = 0;
    }
    openFiles_.erase(found);
}

void MemoryFiles::remove(const std::string& name) {
    const Slot& slot = existingSlot(name);
    // Only directories are refused; deleting a link removes the link and not its target.
    if (slot.kind == Kind::directory) {
        throw InternalError("cannot delete the directory '" + name + "'", FileFault::notPlainFile);
    }
    requireWritableMedium("delete '" + name + "'");
    erase(name);
}

void MemoryFiles::renameReplacing(const std::string& from, const std::string& to) {
    requirePlainFileName(to);
    // A copy, as erase below destroys the entry.
    const Slot moved = existingSlot(from);
    requireWritableMedium("rename '" + from + "'");
    const auto target = find(to);
    if (target != entries().end()) {
        if (target->second.kind == Kind::directory) {
            throw InternalError("cannot rename '" + from + "' over the directory '" + to + "'",
                                FileFault::notPlainFile);
        }
        // Without the null test, two links or pipes, which both hold null, would pass for one file
        // and the rename would be skipped.
        if (moved.file != nullptr && target->second.file == moved.file) {
            return;  // two names of one file: nothing changes
        }
    }
    erase(from);
    place(to, moved);
}

bool MemoryFiles::linkNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(to);
    const Slot source = existingSlot(from);
    if (source.kind != Kind::file) {
        return false;  // as link(2) answers EPERM for a directory
    }
    if (exists(to)) {
        throw InternalError("cannot link '" + from + "' to '" + to + "': it exists",
                            FileFault::exists);
    }
    requireWritableMedium("link '" + from + "'");
    // The copied slot shares the File, so bytes, mode and lock are common to both names from now
    // on.
    place(to, source);
    return true;
}

bool MemoryFiles::exchange(const std::string& a, const std::string& b) {
    Slot& first = existingSlot(a);
    Slot& second = existingSlot(b);
    requireWritableMedium("exchange '" + a + "'");
    // Swaps the slots while the names stay put, so entries of any kind can change places. A handle
    // opened on a keeps its file, now found under b.
    std::swap(first, second);
    return true;
}

bool MemoryFiles::replaceKeepingBackup(const std::string& from, const std::string& to,
                                       const std::string& backup) {
    if (!replaceSupported_) {
        // As PosixFiles answers: a POSIX directory has no such call, and the save places its
        // image with exchange, a hard link or a copy.
        return false;
    }
    requirePlainFileName(backup);
    // Copies, because the steps below erase and replace these entries.
    const Slot fresh = existingSlot(from);
    const Slot old = existingSlot(to);
    const auto kept = find(backup);
    // The backup may be missing, but if it exists it must be a plain file like the other two.
    if (fresh.kind != Kind::file || old.kind != Kind::file ||
        (kept != entries().end() && kept->second.kind != Kind::file)) {
        throw InternalError("cannot put '" + from + "' in the place of '" + to + "'",
                            FileFault::notPlainFile);
    }
    requireWritableMedium("replace '" + to + "'");
    // One step: the old file takes the backup's name (replacing what it named), the new
    // one the name it had.
    erase(from);
    // With new, doc and bak as from, to and backup: new is gone, bak now holds doc's old file, and
    // the next line gives doc the new one. Handles open on the old file follow it to bak.
    place(backup, old);
    place(to, fresh);
    return true;
}

}  // namespace crewdesk
