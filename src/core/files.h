#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace crewdesk {

// The one way the program reaches files: a flat directory of plain files, the current
// directory in the program (until a file opened from outside binds it to that file's
// directory) and an in-memory one in tests and fuzzers. Failures are raised
// as FileOpenError (a name that cannot be found or opened, a handle that is not open) or
// InternalError (everything else), never returned, except where a bool says whether the
// file system can do the operation at all.
class FileSystem {
  public:
    using Handle = int;
    virtual ~FileSystem() = default;

    // The name on disk for a typed name (extension included): the exact match if it exists,
    // else the one entry matching case-insensitively (ASCII), else the name as given. Throws
    // FileOpenError for a name holding '/' or '\\', an empty name, and when several entries
    // match ignoring case and none exactly.
    virtual std::string resolveName(const std::string& name) = 0;

    // Read+write, creates a missing file; FileOpenError on failure (including a directory, a
    // symbolic link, anything but a plain file, no permission), InternalError when the disk
    // is full, read-only or failing. On a read-only file system an existing file opens for
    // reading only, so that it can be loaded. With truncate the name ends up with an empty
    // file of its own: another name of the same file keeps its bytes.
    virtual Handle open(const std::string& name, bool truncate) = 0;

    // FileOpenError when the handle is not open.
    virtual std::int64_t length(Handle file) = 0;

    // Bytes read, short only at the end of the file; FileOpenError if not open, InternalError
    // on an I/O error.
    virtual std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) = 0;

    // InternalError on any failure (short write, no space, I/O error, read-only), FileOpenError
    // if not open.
    virtual void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) = 0;

    // To disk (fsync); InternalError.
    virtual void flush(Handle file) = 0;

    virtual void closeAll() noexcept = 0;

    // InternalError, also when the file does not exist.
    virtual void remove(const std::string& name) = 0;

    // InternalError when `to` exists; never replaces.
    virtual void renameNoReplace(const std::string& from, const std::string& to) = 0;

    // Atomically puts `from` in the place of `to`, replacing it; InternalError.
    virtual void renameReplacing(const std::string& from, const std::string& to) = 0;

    // A second name `to` for the file `from`. False when the file system has no hard links
    // (EPERM, ENOTSUP, EXDEV), with nothing changed; InternalError otherwise, also when `to`
    // exists.
    virtual bool linkNoReplace(const std::string& from, const std::string& to) = 0;

    // Atomic swap of two names; false when the file system cannot (EINVAL, ENOSYS, ENOTSUP),
    // with nothing changed; InternalError otherwise.
    virtual bool exchange(const std::string& a, const std::string& b) = 0;

    // fsync of the directory, so that renames survive a crash; InternalError.
    virtual void flushDirectory() = 0;

    // From now on names are looked up in `directory` (in the files layer's own form, as an
    // OpenRequest carries it) instead of the directory bound so far. Called only while no
    // file is open. FileOpenError when it names nothing that opens as a directory; the
    // directory bound so far then stays.
    virtual void bindDirectory(const std::string& directory) = 0;
};

}  // namespace crewdesk
