#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

#include "core/errors.h"
#include "core/file_name.h"

namespace crewdesk {

namespace {

// The kernel's values of the renameat2 flags; older C libraries do not define them.
constexpr unsigned renameNoReplaceFlag = 1U << 0;
constexpr unsigned renameExchangeFlag = 1U << 1;

std::string describe(const std::string& what, const std::string& name, int error) {
    return what + " '" + name + "': " + std::system_category().message(error);
}

[[noreturn]] void failInternal(const std::string& what, const std::string& name) {
    throw InternalError(describe(what, name, errno));
}

[[noreturn]] void failOpen(const std::string& what, const std::string& name) {
    throw FileOpenError(describe(what, name, errno));
}

int renameAt2(int directory, const std::string& from, const std::string& to, unsigned flags) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    return ::renameat2(directory, from.c_str(), directory, to.c_str(), flags);
#elif defined(SYS_renameat2)
    return static_cast<int>(
        ::syscall(SYS_renameat2, directory, from.c_str(), directory, to.c_str(), flags));
#else
    (void)directory, (void)from, (void)to, (void)flags;
    errno = ENOSYS;
    return -1;
#endif
}

bool isUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

int openRetrying(int directory, const std::string& name, int flags) {
    int fd = -1;
    do {
        fd = ::openat(directory, name.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A full, read-only or failing disk is not a file that cannot be opened: like a failed
// write it leaves the user editing, where a later save can be tried.
bool isDiskFailure(int error) {
    return error == ENOSPC || error == EDQUOT || error == EROFS || error == EIO;
}

bool entryExists(int directory, const std::string& name) {
    struct stat status {};
    return ::fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

PosixFiles::PosixFiles(const std::string& directory)
    : directory_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (directory_ < 0) {
        failInternal("cannot open the directory", directory);
    }
}

void PosixFiles::bindDirectory(const std::string& directory) {
    const int bound = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (bound < 0) {
        failOpen("cannot open the directory", directory);
    }
    ::close(directory_);
    directory_ = bound;
}

PosixFiles::~PosixFiles() {
    closeAll();
    ::close(directory_);
}

std::string PosixFiles::resolveName(const std::string& name) {
    requirePlainFileName(name);
    struct stat status {};
    if (::fstatat(directory_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        return name;
    }
    if (errno != ENOENT) {
        failOpen("cannot look up", name);
    }
    const int listing = ::openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        failOpen("cannot read the directory for", name);
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        const int error = errno;
        ::close(listing);
        throw FileOpenError(describe("cannot read the directory for", name, error));
    }
    std::vector<std::string> matches;
    errno = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (equalIgnoringAsciiCase(entry->d_name, name)) {
            matches.emplace_back(entry->d_name);
        }
    }
    const int error = errno;
    ::closedir(entries);
    if (error != 0) {
        throw FileOpenError(describe("cannot read the directory for", name, error));
    }
    if (matches.size() > 1) {
        throw FileOpenError("several files match '" + name + "' ignoring case");
    }
    return matches.empty() ? name : matches.front();
}

FileSystem::Handle PosixFiles::open(const std::string& name, bool truncate) {
    requirePlainFileName(name);
    if (truncate) {
        separateFromOtherNames(name);
    }
    // O_NONBLOCK only so that a FIFO of that name cannot hang the open; it is refused below.
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                      (truncate ? O_TRUNC : 0);
    int fd = openRetrying(directory_, name, flags);
    if (fd < 0 && errno == EROFS && !truncate) {
        // A read-only medium, as a write-protected disk: the campaign still loads and shows,
        // and only a save fails, when it tries to create the backup.
        fd = openRetrying(directory_, name,
                          O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (fd < 0) {
        if (isDiskFailure(errno)) {
            failInternal("cannot create", name);
        }
        failOpen("cannot open", name);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw FileOpenError("not a plain file: '" + name + "'");
    }
    const int statusFlags = ::fcntl(fd, F_GETFL);
    if (statusFlags < 0 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        throw FileOpenError(describe("cannot open", name, error));
    }
    const Handle handle = nextHandle_++;
    openFiles_.emplace(handle, fd);
    return handle;
}

// A name that shares its file with another (a hard link made by hand, say from the backup
// name to the campaign) gets a file of its own before it is emptied, or emptying it would
// empty the other name too: the save would destroy the campaign it is about to replace.
void PosixFiles::separateFromOtherNames(const std::string& name) {
    struct stat status {};
    if (::fstatat(directory_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || status.st_nlink <= 1) {
        return;
    }
    if (::unlinkat(directory_, name.c_str(), 0) != 0) {
        failOpen("cannot replace", name);
    }
}

int PosixFiles::descriptor(Handle file) const {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file " + std::to_string(file) + " is not open");
    }
    return found->second;
}

std::int64_t PosixFiles::length(Handle file) {
    struct stat status {};
    if (::fstat(descriptor(file), &status) != 0) {
        failInternal("cannot get the length of file", std::to_string(file));
    }
    return status.st_size;
}

std::size_t PosixFiles::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    const int fd = descriptor(file);
    std::size_t total = 0;
    while (total < out.size()) {
        const ssize_t count =
            ::pread(fd, out.data() + total, out.size() - total,
                    static_cast<off_t>(offset + static_cast<std::int64_t>(total)));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failInternal("cannot read file", std::to_string(file));
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::size_t>(count);
    }
    return total;
}

void PosixFiles::write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) {
    const int fd = descriptor(file);
    std::size_t total = 0;
    while (total < data.size()) {
        const ssize_t count =
            ::pwrite(fd, data.data() + total, data.size() - total,
                     static_cast<off_t>(offset + static_cast<std::int64_t>(total)));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            failInternal("cannot write file", std::to_string(file));
        }
        if (count == 0) {
            throw InternalError("short write to file " + std::to_string(file));
        }
        total += static_cast<std::size_t>(count);
    }
}

void PosixFiles::flush(Handle file) {
    if (::fsync(descriptor(file)) != 0) {
        failInternal("cannot flush file", std::to_string(file));
    }
}

void PosixFiles::closeAll() noexcept {
    for (const auto& [handle, fd] : openFiles_) {
        ::close(fd);
    }
    openFiles_.clear();
}

void PosixFiles::remove(const std::string& name) {
    requirePlainFileName(name);
    if (::unlinkat(directory_, name.c_str(), 0) != 0) {
        failInternal("cannot delete", name);
    }
}

void PosixFiles::renameNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(from);
    requirePlainFileName(to);
    if (renameAt2(directory_, from, to, renameNoReplaceFlag) == 0) {
        return;
    }
    if (!isUnsupported(errno)) {
        failInternal("cannot rename '" + from + "' to", to);
    }
    // No RENAME_NOREPLACE here: a hard link refuses an existing name just as atomically.
    if (linkNoReplace(from, to)) {
        remove(from);
        return;
    }
    // Neither: look first. Only this program works in the directory, so the gap is harmless.
    if (entryExists(directory_, to)) {
        throw InternalError("cannot rename '" + from + "' to '" + to + "': it exists");
    }
    renameReplacing(from, to);
}

void PosixFiles::renameReplacing(const std::string& from, const std::string& to) {
    requirePlainFileName(from);
    requirePlainFileName(to);
    if (::renameat(directory_, from.c_str(), directory_, to.c_str()) != 0) {
        failInternal("cannot rename '" + from + "' to", to);
    }
}

bool PosixFiles::linkNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(from);
    requirePlainFileName(to);
    if (::linkat(directory_, from.c_str(), directory_, to.c_str(), 0) == 0) {
        return true;
    }
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EXDEV) {
        return false;
    }
    failInternal("cannot link '" + from + "' to", to);
}

bool PosixFiles::exchange(const std::string& a, const std::string& b) {
    requirePlainFileName(a);
    requirePlainFileName(b);
    if (renameAt2(directory_, a, b, renameExchangeFlag) == 0) {
        return true;
    }
    if (isUnsupported(errno)) {
        return false;
    }
    failInternal("cannot exchange '" + a + "' and", b);
}

void PosixFiles::flushDirectory() {
    // EINVAL: the file system has no way to sync a directory, and needs none.
    if (::fsync(directory_) != 0 && errno != EINVAL) {
        failInternal("cannot flush the directory", ".");
    }
}

}  // namespace crewdesk
