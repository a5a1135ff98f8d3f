#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace crewdesk {

// The one way the program reaches files: one flat directory of plain files, the current
// directory in the program (until a file opened from outside binds it to that file's
// directory) and an in-memory one in tests and fuzzers. Every name is one
// entry of that directory; names holding '/' or '\\' are refused.
//
// Failures are raised, never returned (except where a result says whether the file system
// can do the operation at all): FileOpenError or InternalError as each method says, both
// carrying a FileFault that tells why. A files layer maps its system's error codes to
// FileFault; nothing above it sees those codes.
//
// The save builds its promises on these: a file created exclusively is no other process's;
// renameReplacing and exchange change the names in one step, so that a name always holds a
// whole file; flush and flushDirectory put data and names on the medium. Where a system
// lacks exchange, hard links, locks or a replacing call that keeps a backup, the method
// says so and the program does without. Every method is every layer's to implement: one
// that cannot do an operation answers so itself.
class FileSystem {
  public:
    using Handle = int;

    enum class Entry : std::uint8_t { missing, plainFile, other };
    enum class Lock : std::uint8_t { taken, heldElsewhere, unsupported };

    virtual ~FileSystem() = default;

    // The name on disk for a typed name (extension included, code page 437 as the prompt
    // has it) or for one in the layer's own form (a backup's made from a name found), spelt
    // as the directory lists it: the exact match if the directory lists one (in the
    // system's UTF-8 first, then in the name's own bytes where the disk may hold those),
    // else the one entry matching ignoring case (every letter code page 437 has in both
    // cases), else the name as given. On a disk that ignores case the typed name finds a
    // file spelt otherwise; that file's listed name is the answer.
    // FileOpenError: nameRefused for a name holding '/' or '\\' or an empty one,
    // ambiguousName when several entries match ignoring case and none exactly, the reason
    // when the directory cannot be read.
    virtual std::string resolveName(const std::string& name) = 0;

    // What the name is now: nothing, a plain file, or anything else (a directory, a
    // symbolic link, a device, a pipe), which is never followed. InternalError.
    virtual Entry entry(const std::string& name) = 0;

    // Where a symbolic link leads: the directory of the file at its end, in the files
    // layer's own form (bindDirectory takes it), and that file's own name there.
    struct LinkTarget {
        std::string directory;
        std::string name;
    };

    // For a campaign reached through a symbolic link: when the name is one, where it leads,
    // through as many links as it takes, provided that is a plain file; none when the name
    // is no symbolic link (or the system has none). Nothing is opened but the directories
    // on the way. FileOpenError: notFound when the link leads nowhere, notPlainFile when it
    // leads to anything but a plain file (a directory, a pipe, a device), or the reason it
    // cannot be followed (a loop of links, a directory that may not be searched).
    virtual std::optional<LinkTarget> linkTarget(const std::string& name) = 0;

    // Returns when this process may write the file of that name, by its permissions and
    // the medium's (not the directory's), or when there is no such file; otherwise throws
    // InternalError with noPermission or readOnlyMedium (or the reason the check failed).
    virtual void checkWritable(const std::string& name) = 0;

    // Whether the name is, at this moment, a name of the file open as `file`. InternalError.
    virtual bool names(const std::string& name, Handle file) = 0;

    // Opens an existing plain file for reading; never creates one, and never opens anything
    // else: what the name is is looked at first (a link is not followed, a pipe or a device
    // is not opened, and nothing waits). FileOpenError: notFound, notPlainFile,
    // noPermission, nameRefused, or another reason.
    virtual Handle openExisting(const std::string& name) = 0;

    // Creates a new, empty plain file for reading and writing that only its owner may read
    // or write, under a name nothing holds: the file is this call's alone. FileOpenError
    // with exists when anything holds the name (it is left as it is), or nameRefused;
    // InternalError otherwise (noSpace, readOnlyMedium, noPermission...).
    virtual Handle createExclusive(const std::string& name) = 0;

    // FileOpenError (notOpen) when the handle is not open; InternalError.
    virtual std::int64_t length(Handle file) = 0;

    // Bytes read, short only at the end of the file; FileOpenError (notOpen) if not open,
    // InternalError on an I/O error.
    virtual std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) = 0;

    // All of the bytes, or InternalError (noSpace, ioError...; noPermission on a handle
    // opened for reading); FileOpenError (notOpen) if not open.
    virtual void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) = 0;

    // The file's data to the medium (fsync); InternalError.
    virtual void flush(Handle file) = 0;

    // Gives `to` everything about `from` that says who may do what with it and how the
    // system treats it: permission bits, owner and group, access lists, extended attributes
    // and flags, as far as the system keeps them. True when all of it was kept; false when
    // some could not be set by this process (the owner of a file of another user, an
    // attribute the medium refuses), `to` then keeping as much as could be and never
    // granting more than `from` does. InternalError when not even the permission bits can
    // be set.
    virtual bool copyAttributes(Handle from, Handle to) = 0;

    // An advisory lock on the open file against every other process (and every other
    // handle), held until the handle is closed: taken; heldElsewhere, with nothing held;
    // or unsupported where the system has no locks. Never waits. InternalError.
    virtual Lock lock(Handle file) = 0;

    // Closes the handle (releasing its lock); an unknown handle is ignored.
    virtual void close(Handle file) noexcept = 0;

    // Removes the name; the file lives on under its other names and while open.
    // InternalError (notFound, notPlainFile for a directory...).
    virtual void remove(const std::string& name) = 0;

    // Puts the file of `from` under the name `to` in one step, replacing what `to` named
    // when that is a plain file; when both already name the same file, nothing changes.
    // InternalError: notFound, notPlainFile when `to` is a directory, or another reason.
    virtual void renameReplacing(const std::string& from, const std::string& to) = 0;

    // Gives the file of `from` the second name `to`. False when the file system has no
    // hard links, with nothing changed; InternalError with exists when `to` is taken, or
    // another reason.
    virtual bool linkNoReplace(const std::string& from, const std::string& to) = 0;

    // Swaps the files of two existing names in one step. False when the file system cannot,
    // with nothing changed; InternalError otherwise.
    virtual bool exchange(const std::string& a, const std::string& b) = 0;

    // Puts the file of `from` under the name `to` and the file `to` held under `backup`
    // (replacing what `backup` named), where the system has one call for it that works with
    // `to` open and keeps `to` holding one of the two files whatever fails (Windows'
    // ReplaceFileW; renames over an open file fail there). False where it has none, with
    // nothing changed. InternalError when it fails, `to` then naming its old file again.
    virtual bool replaceKeepingBackup(const std::string& from, const std::string& to,
                                      const std::string& backup) = 0;

    // Puts the directory's names on the medium, so that renames survive a crash;
    // InternalError.
    virtual void flushDirectory() = 0;

    // A number no other process working on this directory has at the same time (the
    // process id), for names of files of this process's own.
    virtual unsigned long processNumber() const = 0;

    // The full path the name has in the bound directory, in the system's own form (UTF-8
    // on Windows), as that directory was found when it was bound; the name is not looked
    // up. For naming what the program keeps of a campaign outside its folder (the
    // recovery of its unsaved edits). Empty when the layer cannot tell where its
    // directory is; never throws FileOpenError or InternalError.
    virtual std::string fullPathOf(const std::string& name) const = 0;

    // From now on names are looked up in `directory` (in the files layer's own form, as an
    // OpenRequest carries it) instead of the directory bound so far. Called only while no
    // file is open. FileOpenError when it names nothing that opens as a directory; the
    // directory bound so far then stays.
    virtual void bindDirectory(const std::string& directory) = 0;
};

}  // namespace crewdesk
