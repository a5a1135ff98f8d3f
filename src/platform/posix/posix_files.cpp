#include "platform/posix/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "core/errors.h"
#include "core/file_name.h"
#include "core/text_encoding.h"
#include "platform/posix/errno_fault.h"
#include "platform/posix/file_attributes.h"
#include "platform/posix/file_calls.h"

namespace crewdesk {

namespace {

// The kernel's value of the renameat2 flag; older C libraries do not define it.
constexpr unsigned renameExchangeFlag = 1U << 1;

// Takes the error as a number because callers may have to save errno before cleaning up. "cannot
// open", "a.txt" and ENOENT give "cannot open 'a.txt': No such file or directory" on Linux.
std::string describe(const std::string& what, const std::string& name, int error) {
    return what + " '" + name + "': " + std::system_category().message(error);
}

[[noreturn]] void failInternal(const std::string& what, const std::string& name, int error) {
    throw InternalError(describe(what, name, error), faultOfErrno(error));
}

// Reads errno, so no other system call may come between the failed one and this.
[[noreturn]] void failInternal(const std::string& what, const std::string& name) {
    failInternal(what, name, errno);
}

[[noreturn]] void failOpen(const std::string& what, const std::string& name, int error) {
    throw FileOpenError(describe(what, name, error), faultOfErrno(error));
}

// glibc has the wrapper from 2.28 on; without it the raw system call is made where its number is
// known. Otherwise ENOSYS is reported, which isUnsupported recognises, so exchange returns false
// and does not throw.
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

// What a file system without the operation answers. EINVAL is renameat2's answer for a
// flag the file system does not know, and flock's on some network file systems.
bool isUnsupported(int error) {
    return error == EINVAL || faultOfErrno(error) == FileFault::unsupported;
}

// Tries again when a signal interrupts the open, which is no failure of the file. The mode counts
// only when the flags contain O_CREAT.
int openRetrying(int directory, const std::string& name, int flags, mode_t mode) {
    int fd = -1;
    do {
        fd = ::openat(directory, name.c_str(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// What readyPlainFile answers for a descriptor of anything but a plain file.
constexpr int notPlainFileAnswer = -1;

// 0 when the descriptor is of a plain file, which then blocks as files do (it may have been
// opened without blocking); notPlainFileAnswer, or the errno of the call that failed.
int readyPlainFile(int fd) {
    struct stat status {};
    if (statusOfOpen(fd, status) != 0) {
        return errno;
    }
    if (!S_ISREG(status.st_mode)) {
        return notPlainFileAnswer;
    }
    const int statusFlags = ::fcntl(fd, F_GETFL);
    if (statusFlags < 0 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) < 0) {
        return errno;
    }
    return 0;
}

// The longest chain of links followed, the kernel's own limit.
constexpr int maximumLinks = 40;

// The text of the symbolic link `name` in the directory; none, with errno set, on failure.
std::optional<std::string> linkText(int directory, const std::string& name) {
    std::vector<char> text(256);
    for (;;) {
        const ssize_t length = ::readlinkat(directory, name.c_str(), text.data(), text.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            return std::string(text.data(), static_cast<std::size_t>(length));
        }
        text.resize(text.size() * 2);
    }
}

// The path of `part` (a link's text up to its last '/') read in the directory at `directory`.
std::string joinPath(const std::string& directory, const std::string& part) {
    if (part.starts_with('/')) {
        return part;
    }
    return directory + (directory.ends_with('/') ? "" : "/") + part;
}

// A directory descriptor of its own, closed when it goes.
class OwnedDirectory {
  public:
    OwnedDirectory() = default;
    ~OwnedDirectory() { reset(-1); }
    OwnedDirectory(const OwnedDirectory&) = delete;
    OwnedDirectory& operator=(const OwnedDirectory&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

}  // namespace

namespace {

// The directory's absolute path, symbolic links resolved; empty when it cannot be found.
std::string absolutePath(const std::string& directory) {
    char* resolved = ::realpath(directory.c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string path = resolved;
    std::free(resolved);
    return path;
}

}  // namespace

PosixFiles::PosixFiles(const std::string& directory)
    : directory_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      directoryPath_(absolutePath(directory)) {
    if (directory_ < 0) {
        failInternal(
            directory == "." ? "cannot open the current directory" : "cannot open the directory",
            directory);
    }
}

void PosixFiles::bindDirectory(const std::string& directory) {
    const int bound = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (bound < 0) {
        failOpen("cannot open the directory", directory, errno);
    }
    ::close(directory_);
    directory_ = bound;
    directoryPath_ = absolutePath(directory);
}

std::string PosixFiles::fullPathOf(const std::string& name) const {
    if (directoryPath_.empty()) {
        return {};
    }
    return directoryPath_ + (directoryPath_.ends_with('/') ? "" : "/") + name;
}

PosixFiles::~PosixFiles() {
    for (const auto& [handle, fd] : openFiles_) {
        ::close(fd);
    }
    ::close(directory_);
}

std::string PosixFiles::resolveName(const std::string& name) {
    requirePlainFileName(name);
    NameLookup lookup = NameLookup::of(name);
    // What the typed name finds, in UTF-8 or else in its own bytes: on a disk that ignores
    // case, an entry spelt otherwise.
    struct stat typed {};
    bool found = false;
    for (const std::string& form : {lookup.firstForm(), name}) {
        found = ::fstatat(directory_, form.c_str(), &typed, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found && errno != ENOENT) {
            failOpen("cannot look up", name, errno);
        }
        if (found) {
            break;
        }
    }
    const int listing = ::openat(directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        failOpen("cannot read the directory for", name, errno);
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        const int error = errno;
        ::close(listing);
        failOpen("cannot read the directory for", name, error);
    }
    errno = 0;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string listed = entry->d_name;
        lookup.see(listed, readableName(listed));
    }
    const int error = errno;
    ::closedir(entries);
    if (error != 0) {
        failOpen("cannot read the directory for", name, error);
    }
    if (std::optional<std::string> exact = lookup.exact()) {
        return *std::move(exact);
    }
    std::vector<std::string> matches = lookup.caseMatches();
    if (found && matches.size() > 1) {
        // Several spellings and the typed one not among them: the one that is the file the
        // typed name reached. (FUSE may number one file differently under each spelling,
        // so a single match needs no such check.)
        std::erase_if(matches, [&](const std::string& match) {
            struct stat status {};
            return ::fstatat(directory_, match.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
                   status.st_dev != typed.st_dev || status.st_ino != typed.st_ino;
        });
    }
    if (matches.size() > 1) {
        throw FileOpenError("several files match '" + name + "' ignoring case",
                            FileFault::ambiguousName);
    }
    return matches.empty() ? name : matches.front();
}

FileSystem::Entry PosixFiles::entry(const std::string& name) {
    requirePlainFileName(name);
    struct stat status {};
    if (::fstatat(directory_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return Entry::missing;
        }
        failInternal("cannot look up", name);
    }
    // The link itself was looked at, so a symbolic link counts as other even when it points to a
    // plain file.
    return S_ISREG(status.st_mode) ? Entry::plainFile : Entry::other;
}

std::optional<FileSystem::LinkTarget> PosixFiles::linkTarget(const std::string& name) {
    requirePlainFileName(name);
    struct stat status {};
    if (::fstatat(directory_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        failOpen("cannot look up", name, errno);
    }
    if (!S_ISLNK(status.st_mode)) {
        return std::nullopt;
    }
    if (directoryPath_.empty()) {
        throw FileOpenError("cannot tell where '" + name + "' leads from", FileFault::notFound);
    }
    // One link at a time, each read in the directory that holds it, with that directory's
    // path built alongside: the path names what the kernel's own lookup reaches.
    OwnedDirectory owned;
    int at = directory_;
    std::string directory = directoryPath_;
    std::string entryName = name;
    for (int links = 0; S_ISLNK(status.st_mode); ++links) {
        if (links == maximumLinks) {
            failOpen("too many links from", name, ELOOP);
        }
        const std::optional<std::string> text = linkText(at, entryName);
        if (!text) {
            failOpen("cannot read the link", entryName, errno);
        }
        const std::size_t separator = text->rfind('/');
        std::string leaf = separator == std::string::npos ? *text : text->substr(separator + 1);
        if (leaf.empty() || leaf == "." || leaf == "..") {
            throw FileOpenError("'" + name + "' leads to a directory", FileFault::notPlainFile);
        }
        if (separator != std::string::npos) {
            const std::string part = text->substr(0, separator + 1);
            const int next = openRetrying(at, part, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
            if (next < 0) {
                failOpen("cannot follow '" + name + "' into", part, errno);
            }
            owned.reset(next);
            at = next;
            directory = joinPath(directory, part);
        }
        entryName = std::move(leaf);
        if (::fstatat(at, entryName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            failOpen("'" + name + "' leads to", entryName, errno);
        }
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileOpenError("'" + name + "' leads to no plain file", FileFault::notPlainFile);
    }
    // The path names that directory unless one on the way was moved meanwhile.
    struct stat reached {};
    struct stat named {};
    if (::fstat(at, &reached) != 0 || ::stat(directory.c_str(), &named) != 0 ||
        named.st_dev != reached.st_dev || named.st_ino != reached.st_ino) {
        throw FileOpenError("the directory '" + name + "' leads to has moved", FileFault::notFound);
    }
    return LinkTarget{std::move(directory), std::move(entryName)};
}

void PosixFiles::checkWritable(const std::string& name) {
    requirePlainFileName(name);
    // By the effective ids, as an open for writing would be judged; the plain check where
    // they are the real ones, which every C library does the same way.
    const int flags = (::geteuid() != ::getuid() || ::getegid() != ::getgid()) ? AT_EACCESS : 0;
    // A missing file passes, for there is nothing yet that could forbid writing; whether the
    // directory allows creating one is not tested here.
    if (::faccessat(directory_, name.c_str(), W_OK, flags) != 0 && errno != ENOENT) {
        failInternal("may not write", name);
    }
}

// Tells whether the name still leads to the open file. If another file was renamed over the name,
// the handle keeps the old inode and the answer is false.
bool PosixFiles::names(const std::string& name, Handle file) {
    requirePlainFileName(name);
    struct stat open {};
    if (statusOfOpen(descriptor(file), open) != 0) {
        failInternal("cannot look up file", std::to_string(file));
    }
    struct stat named {};
    if (::fstatat(directory_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return false;
        }
        failInternal("cannot look up", name);
    }
    // Both are compared because inode numbers are unique only within one device.
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

FileSystem::Handle PosixFiles::adopt(int fd) {
    const Handle handle = nextHandle_;
    openFiles_.emplace(handle, fd);
    ++nextHandle_;
    return handle;
}

FileSystem::Handle PosixFiles::openExisting(const std::string& name) {
    requirePlainFileName(name);
    // What is no plain file is never opened: opening a FIFO would wake a writer waiting on
    // it (which then dies of SIGPIPE), opening a device may act on it.
    struct stat named {};
    if (::fstatat(directory_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        failOpen("cannot open", name, errno);
    }
    if (!S_ISREG(named.st_mode)) {
        throw FileOpenError("not a plain file: '" + name + "'", FileFault::notPlainFile);
    }
    // Nor can a name made a FIFO since it was looked at hang the open (but under Node:
    // Emscripten drops O_NONBLOCK on the way there).
    const int fd = openRetrying(directory_, name,
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        failOpen("cannot open", name, errno);
    }
    const int problem = readyPlainFile(fd);
    if (problem != 0) {
        ::close(fd);
        if (problem == notPlainFileAnswer) {
            throw FileOpenError("not a plain file: '" + name + "'", FileFault::notPlainFile);
        }
        failOpen("cannot open", name, problem);
    }
    return adopt(fd);
}

FileSystem::Handle PosixFiles::createExclusive(const std::string& name) {
    requirePlainFileName(name);
    const int fd = openRetrying(directory_, name,
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                                S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) {
            failOpen("cannot create", name, errno);
        }
        failInternal("cannot create", name);
    }
    // The file is this call's alone: whatever fails before its handle is given out takes it
    // away again, and the cause is what is raised.
    const auto discard = [&] {
        ::close(fd);
        (void)::unlinkat(directory_, name.c_str(), 0);
    };
    const int problem = readyPlainFile(fd);
    if (problem != 0) {
        discard();
        if (problem == notPlainFileAnswer) {
            throw InternalError("not a plain file once created: '" + name + "'",
                                FileFault::notPlainFile);
        }
        failInternal("cannot set up the new file", name, problem);
    }
    try {
        return adopt(fd);
    } catch (...) {
        discard();
        throw;
    }
}

int PosixFiles::descriptor(Handle file) const {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file " + std::to_string(file) + " is not open", FileFault::notOpen);
    }
    return found->second;
}

std::int64_t PosixFiles::length(Handle file) {
    struct stat status {};
    if (statusOfOpen(descriptor(file), status) != 0) {
        failInternal("cannot get the length of file", std::to_string(file));
    }
    return status.st_size;
}

// Fills out as far as the file goes; a short count means the end was reached. With 10 bytes in the
// file, offset 6 and room for 8, the first pread gives 4, the next 0, and 4 is returned. pread
// takes its own offset, so calls on one handle do not depend on each other.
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

// Goes on after a partial write: if pwrite takes 6 of 10 bytes, the next call writes the last 4 at
// offset + 6. After a failure, part of the data may already be in the file.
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
            // A handle opened for reading only.
            failInternal("cannot write file", std::to_string(file),
                         errno == EBADF ? EACCES : errno);
        }
        // A count of zero sets no errno, so a reason is supplied; going on could loop forever.
        if (count == 0) {
            failInternal("short write to file", std::to_string(file), ENOSPC);
        }
        total += static_cast<std::size_t>(count);
    }
}

void PosixFiles::flush(Handle file) {
    if (flushOpen(descriptor(file)) != 0) {
        failInternal("cannot flush file", std::to_string(file));
    }
}

bool PosixFiles::copyAttributes(Handle from, Handle to) {
    struct stat source {};
    if (statusOfOpen(descriptor(from), source) != 0) {
        failInternal("cannot look up file", std::to_string(from));
    }
    const int target = descriptor(to);
    // Owner and group first, for changing them clears the set-id bits. Only root may give
    // a file away, and a user only a group of theirs: what is refused stays as created.
    if (::fchown(target, source.st_uid, source.st_gid) != 0) {
        (void)::fchown(target, static_cast<uid_t>(-1), source.st_gid);
    }
    struct stat made {};
    if (statusOfOpen(target, made) != 0) {
        failInternal("cannot look up file", std::to_string(to));
    }
    const bool ownerKept = made.st_uid == source.st_uid;
    const bool groupKept = made.st_gid == source.st_gid;

    // What the campaign grants, given to whoever the new file's owner and group are.
    // Another owner is this process's user, who could read and write the campaign and gets
    // no more; another group gets no more than everyone. The bits are set first as they
    // must be without the campaign's access list, which, once set, gives them its own.
    const ExtendedAttributes attributes = ExtendedAttributes::of(descriptor(from));
    const unsigned granted = attributes.bitsWithoutAccessList(source.st_mode & 0777U);
    const unsigned ownerLimit = ownerKept ? 07U : 06U;
    const unsigned groupLimit = groupKept ? 07U : granted & 07U;
    const unsigned mode =
        (source.st_mode & (S_ISVTX | (ownerKept ? S_ISUID : 0U) | (groupKept ? S_ISGID : 0U))) |
        (granted & (ownerLimit << 6U)) | (granted & (groupLimit << 3U)) | (granted & 07U);

    // The attributes the new file has of its own (a default access list of the directory)
    // go before the bits are set: the campaign's own win, and none is wider after.
    bool kept = ownerKept && groupKept && attributes.complete();
    kept = attributes.removeOthersFrom(target) && kept;
    if (::fchmod(target, static_cast<mode_t>(mode)) != 0) {
        failInternal("cannot set the permissions of file", std::to_string(to));
    }
    kept = attributes.setOn(target, ownerLimit, groupLimit) && kept;
    kept = copyInodeFlags(descriptor(from), target) && kept;
    return kept;
}

// Asks for an exclusive lock without waiting. flock ties it to the open file, so closing the
// handle releases it, and a second open of the same file conflicts even within this process.
FileSystem::Lock PosixFiles::lock(Handle file) {
    const int fd = descriptor(file);
    if (!hasFileLocks()) {
        return Lock::unsupported;
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        return Lock::taken;
    }
    if (errno == EWOULDBLOCK) {
        return Lock::heldElsewhere;
    }
    if (isUnsupported(errno)) {
        return Lock::unsupported;
    }
    failInternal("cannot lock file", std::to_string(file));
}

// An unknown or already closed handle is ignored, so cleanup code may call this twice. Nothing is
// flushed; a caller that needs the data on disk calls flush first.
void PosixFiles::close(Handle file) noexcept {
    const auto found = openFiles_.find(file);
    if (found != openFiles_.end()) {
        ::close(found->second);
        openFiles_.erase(found);
    }
}

void PosixFiles::remove(const std::string& name) {
    requirePlainFileName(name);
    if (::unlinkat(directory_, name.c_str(), 0) != 0) {
        failInternal("cannot delete", name);
    }
}

// The system replaces the target in one step, so others see either the old file or the new one
// under that name. flushDirectory is what makes the change last through a crash.
void PosixFiles::renameReplacing(const std::string& from, const std::string& to) {
    requirePlainFileName(from);
    requirePlainFileName(to);
    if (::renameat(directory_, from.c_str(), directory_, to.c_str()) != 0) {
        failInternal("cannot rename '" + from + "' to", to);
    }
}

// On true both names lead to the same file and the old one still has to be removed. An existing
// target is not replaced but thrown as FileFault::exists; false means only that links cannot be
// used.
bool PosixFiles::linkNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(from);
    requirePlainFileName(to);
    if (linkWithin(directory_, from.c_str(), to.c_str()) == 0) {
        return true;
    }
    // EPERM: a file system without hard links (FAT), EMLINK: one that refuses every link
    // (a browser's in-memory one) or a file with too many.
    if (errno == EPERM || isUnsupported(errno)) {
        return false;
    }
    failInternal("cannot link '" + from + "' to", to);
}

// Swaps two existing names in one step, so neither is missing at any moment. If one does not exist
// this throws, and false is kept for systems without the operation.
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

bool PosixFiles::replaceKeepingBackup(const std::string& from, const std::string& to,
                                      const std::string& backup) {
    // POSIX has no one call for it, and needs none: renames work over open files here, so
    // the save places its image with exchange, a hard link or a copy, and renames.
    (void)from, (void)to, (void)backup;
    return false;
}

void PosixFiles::flushDirectory() {
    // EINVAL: the file system has no way to sync a directory, and needs none.
    if (flushOpen(directory_) != 0 && errno != EINVAL) {
        failInternal("cannot flush the directory", ".");
    }
}

unsigned long PosixFiles::processNumber() const {
    return processId();
}

}  // namespace crewdesk
