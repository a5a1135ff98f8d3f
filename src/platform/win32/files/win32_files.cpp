#include "platform/win32/files/win32_files.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/errors.h"
#include "core/file_name.h"
#include "platform/win32/files/error_fault.h"
#include "platform/win32/files/full_path.h"
#include "platform/win32/files/wide_text.h"
#include "platform/win32/files/windows_name.h"

namespace crewdesk {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The byte the one-editor lock covers: far past the data of any save file, so that the
// lock (which Windows enforces on the bytes it covers) never stops a read of them.
constexpr DWORD lockOffsetHigh = 0x40000000;

std::string describe(const std::string& what, const std::string& name, DWORD error) {
    return what + " '" + name + "': " + std::system_category().message(static_cast<int>(error));
}

[[noreturn]] void failInternal(const std::string& what, const std::string& name, DWORD error) {
    throw InternalError(describe(what, name, error), faultOfWindowsError(error));
}

[[noreturn]] void failInternal(const std::string& what, const std::string& name) {
    failInternal(what, name, GetLastError());
}

[[noreturn]] void failOpen(const std::string& what, const std::string& name, DWORD error) {
    throw FileOpenError(describe(what, name, error), faultOfWindowsError(error));
}

// A file's security descriptor as GetSecurityInfo gives it, freed when it goes.
class SecurityOf {
  public:
    SecurityOf(HANDLE file, SECURITY_INFORMATION what)
        : read_(GetSecurityInfo(file, SE_FILE_OBJECT, what, &owner_, nullptr, &list_, nullptr,
                                &descriptor_) == ERROR_SUCCESS) {}
    ~SecurityOf() { LocalFree(descriptor_); }
    SecurityOf(const SecurityOf&) = delete;
    SecurityOf& operator=(const SecurityOf&) = delete;

    bool read() const { return read_; }
    PSID owner() const { return owner_; }
    PACL list() const { return list_; }
    // The access list in its text form (SDDL), its inheritance flags included; empty when
    // it cannot be told.
    std::wstring listText() const {
        LPWSTR text = nullptr;
        if (!read_ ||
            !ConvertSecurityDescriptorToStringSecurityDescriptorW(
                descriptor_, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
            return {};
        }
        std::wstring copy(text);
        LocalFree(text);
        return copy;
    }
    bool isProtected() const {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        return GetSecurityDescriptorControl(descriptor_, &control, &revision) &&
               (control & SE_DACL_PROTECTED) != 0;
    }

  private:
    PSID owner_ = nullptr;
    PACL list_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    bool read_;
};

// Gives `target` the access list of `source`; true when both then have the same list and
// owner. The list is set only where the new file did not get the same one from the
// directory, through a handle of its own that may set it (the file's handle may write its
// data, not its list). A campaign without a list (everyone may do everything) is not
// copied: the new file keeps the narrower one it got. The owner is the saving user's, as
// Windows makes it; another one is not kept (giving a file away needs a privilege).
bool copySecurity(HANDLE source, HANDLE target) {
    const SecurityOf campaign(source, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION);
    if (!campaign.read() || campaign.list() == nullptr) {
        return false;
    }
    const SecurityOf made(target, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION);
    const bool ownerKept = made.read() && made.owner() != nullptr && campaign.owner() != nullptr &&
                           EqualSid(made.owner(), campaign.owner());
    const std::wstring wanted = campaign.listText();
    if (!wanted.empty() && made.listText() == wanted) {
        return ownerKept;
    }
    const HANDLE settable = ReOpenFile(target, READ_CONTROL | WRITE_DAC, shareAll, 0);
    if (settable == INVALID_HANDLE_VALUE) {
        return false;
    }
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        (campaign.isProtected() ? PROTECTED_DACL_SECURITY_INFORMATION
                                : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const bool set = SetSecurityInfo(settable, SE_FILE_OBJECT, what, nullptr, nullptr,
                                     campaign.list(), nullptr) == ERROR_SUCCESS;
    CloseHandle(settable);
    return set && ownerKept;
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The attributes of what the path names (links not followed); none when nothing does.
std::optional<DWORD> attributesOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return std::nullopt;
    }
    return data.dwFileAttributes;
}

bool isPlainFile(DWORD attributes) {
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Whether another program holds the file open without sharing its deletion, which bars
// renaming it, replacing it or putting another file in its place. Our own handles share
// everything and never count.
bool isHeldElsewhere(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), DELETE, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

// An error of a call on a path, told more exactly where the path holds a directory or a
// link, or a file another program holds: Windows answers "access denied" to opening or
// replacing a directory as a file, and to a rename over a file held without delete
// sharing; ReplaceFileW says only that it could not remove the file replaced.
DWORD refined(DWORD error, const std::wstring& path) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
        const std::optional<DWORD> attributes = attributesOf(path);
        if (attributes && !isPlainFile(*attributes)) {
            return ERROR_DIRECTORY;
        }
        if (attributes && isHeldElsewhere(path)) {
            return ERROR_SHARING_VIOLATION;
        }
    }
    return error;
}

// The number of the file a handle is open on. Every name compared is an entry of the one
// directory, and so on one volume: the number alone tells the file. (Wine answers a volume
// of 0 for a handle whose file has been renamed since it was opened.)
struct FileIdentity {
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> identityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.nFileIndexHigh, information.nFileIndexLow};
}

// The identity of the file a path names, links not followed; none when nothing does.
std::optional<FileIdentity> identityOfPath(const std::wstring& path, const std::string& name) {
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissing(error)) {
            return std::nullopt;
        }
        failInternal("cannot look up", name, error);
    }
    const std::optional<FileIdentity> identity = identityOf(file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!identity) {
        failInternal("cannot look up", name, error);
    }
    return identity;
}

// The full path of a directory in the \\?\ form, ending in a separator, which the object
// keeps using whatever the process's current directories become.
std::wstring fullPath(const std::string& directory) {
    std::wstring path = fullVerbatimPath(directory.empty() ? "." : directory);
    if (!path.empty() && !path.ends_with(L'\\')) {
        path += L'\\';
    }
    return path;
}

// A handle on the directory that keeps it from being renamed or removed while it is
// held; null, with GetLastError telling why, when there is no such directory.
HANDLE openDirectory(const std::wstring& path) {
    const HANDLE directory = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(directory, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        CloseHandle(directory);
        SetLastError(ERROR_DIRECTORY);
        return nullptr;
    }
    return directory;
}

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFU);
    position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return position;
}

constexpr std::size_t largestTransfer = 1U << 30;

}  // namespace

Win32Files::Win32Files(const std::string& directory) : directoryPath_(fullPath(directory)) {
    const std::string shown = directory == "." ? "the current directory" : directory;
    if (directoryPath_.empty()) {
        failInternal("cannot find the directory", shown);
    }
    directory_ = openDirectory(directoryPath_);
    if (directory_ == nullptr) {
        failInternal("cannot open the directory", shown);
    }
}

void Win32Files::bindDirectory(const std::string& directory) {
    const std::wstring path = fullPath(directory);
    if (path.empty()) {
        failOpen("cannot find the directory", directory, GetLastError());
    }
    const HANDLE bound = openDirectory(path);
    if (bound == nullptr) {
        failOpen("cannot open the directory", directory, GetLastError());
    }
    CloseHandle(directory_);
    directory_ = bound;
    directoryPath_ = path;
}

Win32Files::~Win32Files() {
    for (const auto& [handle, file] : openFiles_) {
        CloseHandle(file);
    }
    CloseHandle(directory_);
}

std::wstring Win32Files::pathOf(const std::string& name) const {
    requirePlainFileName(name);
    const std::string_view problem = windowsNameProblem(name);
    if (!problem.empty()) {
        throw FileOpenError("refused file name: '" + name + "' (" + std::string(problem) + ")",
                            FileFault::nameRefused);
    }
    return directoryPath_ + wideFromName(name);
}

std::string Win32Files::resolveName(const std::string& name) {
    (void)pathOf(name);  // the name's own check
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = directoryPath_ + L"*";
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            return name;  // an empty directory, not even "." in it (a drive's root)
        }
        failOpen("cannot read the directory for", name, error);
    }
    NameLookup lookup = NameLookup::of(name);
    do {
        // Windows keeps the case of every name it lists, and finds each in any case.
        const std::string listed = utf8FromWide(found.cFileName);
        lookup.see(listed, listed);
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        failOpen("cannot read the directory for", name, error);
    }
    if (std::optional<std::string> exact = lookup.exact()) {
        return *std::move(exact);
    }
    const std::vector<std::string>& matches = lookup.caseMatches();
    if (matches.size() > 1) {
        throw FileOpenError("several files match '" + name + "' ignoring case",
                            FileFault::ambiguousName);
    }
    return matches.empty() ? name : matches.front();
}

FileSystem::Entry Win32Files::entry(const std::string& name) {
    const std::wstring path = pathOf(name);
    const std::optional<DWORD> attributes = attributesOf(path);
    if (!attributes) {
        const DWORD error = GetLastError();
        if (isMissing(error)) {
            return Entry::missing;
        }
        failInternal("cannot look up", name, error);
    }
    return isPlainFile(*attributes) ? Entry::plainFile : Entry::other;
}

std::optional<FileSystem::LinkTarget> Win32Files::linkTarget(const std::string& name) {
    // Links (reparse points) are refused as every other entry that is no plain file: none
    // is followed here.
    (void)pathOf(name);
    return std::nullopt;
}

void Win32Files::checkWritable(const std::string& name) {
    const std::wstring path = pathOf(name);
    // The read-only attribute first: Wine running as root would write the file anyway.
    const std::optional<DWORD> attributes = attributesOf(path);
    if (attributes && (*attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        failInternal("may not write", name, ERROR_ACCESS_DENIED);
    }
    // Then as a write would ask it: its permissions and a write-protected medium answer
    // an open for writing.
    const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_DATA, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    const DWORD error = GetLastError();
    // Held by another program, which tells nothing of the permissions.
    if (isMissing(error) || error == ERROR_SHARING_VIOLATION) {
        return;
    }
    failInternal("may not write", name, refined(error, path));
}

bool Win32Files::names(const std::string& name, Handle file) {
    const std::wstring path = pathOf(name);
    const std::optional<FileIdentity> open = identityOf(native(file));
    if (!open) {
        failInternal("cannot look up file", std::to_string(file));
    }
    const std::optional<FileIdentity> named = identityOfPath(path, name);
    return named && *named == *open;
}

FileSystem::Handle Win32Files::adopt(NativeHandle file, unsigned long access,
                                     const std::string& name) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        !isPlainFile(information.dwFileAttributes)) {
        CloseHandle(file);
        throw FileOpenError("not a plain file: '" + name + "'", FileFault::notPlainFile);
    }
    const Handle handle = nextHandle_++;
    openFiles_.emplace(handle, file);
    access_.emplace(handle, access);
    return handle;
}

FileSystem::Handle Win32Files::openExisting(const std::string& name) {
    const std::wstring path = pathOf(name);
    // Shared for writing and deletion too: the save renames files that are open.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failOpen("cannot open", name, refined(GetLastError(), path));
    }
    return adopt(file, GENERIC_READ, name);
}

FileSystem::Handle Win32Files::createExclusive(const std::string& name) {
    const std::wstring path = pathOf(name);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareAll, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = refined(GetLastError(), path);
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
            error == ERROR_DIRECTORY) {
            failOpen("cannot create", name, ERROR_FILE_EXISTS);
        }
        failInternal("cannot create", name, error);
    }
    // The file is this call's alone: what fails before its handle is given out takes it
    // away again, and the cause is what is raised.
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        DeleteFileW(path.c_str());
        failInternal("cannot set up the new file", name, error);
    }
    try {
        return adopt(file, GENERIC_READ | GENERIC_WRITE, name);
    } catch (const FileOpenError& refused) {
        DeleteFileW(path.c_str());
        throw InternalError(refused.what(), refused.fault());
    } catch (...) {
        DeleteFileW(path.c_str());
        throw;
    }
}

Win32Files::NativeHandle Win32Files::native(Handle file) const {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file " + std::to_string(file) + " is not open", FileFault::notOpen);
    }
    return found->second;
}

std::int64_t Win32Files::length(Handle file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(native(file), &size)) {
        failInternal("cannot get the length of file", std::to_string(file));
    }
    return size.QuadPart;
}

std::size_t Win32Files::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    const HANDLE handle = native(file);
    std::size_t total = 0;
    while (total < out.size()) {
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(total));
        const std::size_t wanted = std::min(out.size() - total, largestTransfer);
        DWORD count = 0;
        if (!ReadFile(handle, out.data() + total, static_cast<DWORD>(wanted), &count, &position)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) {
                break;
            }
            failInternal("cannot read file", std::to_string(file), error);
        }
        if (count == 0) {
            break;
        }
        total += count;
    }
    return total;
}

void Win32Files::write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) {
    const HANDLE handle = native(file);
    std::size_t total = 0;
    while (total < data.size()) {
        OVERLAPPED position = at(offset + static_cast<std::int64_t>(total));
        const std::size_t wanted = std::min(data.size() - total, largestTransfer);
        DWORD count = 0;
        if (!WriteFile(handle, data.data() + total, static_cast<DWORD>(wanted), &count,
                       &position)) {
            failInternal("cannot write file", std::to_string(file));
        }
        if (count == 0) {
            failInternal("short write to file", std::to_string(file), ERROR_DISK_FULL);
        }
        total += count;
    }
}

void Win32Files::flush(Handle file) {
    if (!FlushFileBuffers(native(file))) {
        failInternal("cannot flush file", std::to_string(file));
    }
}

bool Win32Files::copyAttributes(Handle from, Handle to) {
    const HANDLE source = native(from);
    const HANDLE target = native(to);
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(source, FileBasicInfo, &basic, sizeof basic)) {
        failInternal("cannot look up file", std::to_string(from));
    }
    // What the player may have set on the campaign: hidden, archive, not indexed. The
    // times stay the new file's own; read-only was refused before the save began.
    FILE_BASIC_INFO kept{};
    kept.FileAttributes =
        (basic.FileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) |
        FILE_ATTRIBUTE_NORMAL;
    if (kept.FileAttributes != FILE_ATTRIBUTE_NORMAL) {
        kept.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL);
    }
    if (!SetFileInformationByHandle(target, FileBasicInfo, &kept, sizeof kept)) {
        failInternal("cannot set the attributes of file", std::to_string(to));
    }
    // A volume without access lists (FAT, exFAT) has no owner or list to keep.
    DWORD volumeFlags = 0;
    if (GetVolumeInformationByHandleW(source, nullptr, 0, nullptr, nullptr, &volumeFlags, nullptr,
                                      0) &&
        (volumeFlags & FILE_PERSISTENT_ACLS) == 0) {
        return true;
    }
    return copySecurity(source, target);
}

FileSystem::Lock Win32Files::lock(Handle file) {
    const HANDLE handle = native(file);
    OVERLAPPED position{};
    position.OffsetHigh = lockOffsetHigh;
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                   &position)) {
        lockedHere_.insert(file);
        return Lock::taken;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        // Held by another handle, or already by this one, which keeps it.
        return lockedHere_.contains(file) ? Lock::taken : Lock::heldElsewhere;
    }
    if (faultOfWindowsError(error) == FileFault::unsupported) {
        return Lock::unsupported;
    }
    failInternal("cannot lock file", std::to_string(file), error);
}

void Win32Files::close(Handle file) noexcept {
    const auto found = openFiles_.find(file);
    if (found != openFiles_.end()) {
        CloseHandle(found->second);
        openFiles_.erase(found);
        access_.erase(file);
        lockedHere_.erase(file);
    }
}

void Win32Files::remove(const std::string& name) {
    const std::wstring path = pathOf(name);
    if (!DeleteFileW(path.c_str())) {
        failInternal("cannot delete", name, refined(GetLastError(), path));
    }
}

void Win32Files::renameReplacing(const std::string& from, const std::string& to) {
    const std::wstring fromPath = pathOf(from);
    const std::wstring toPath = pathOf(to);
    // Two names of one file: nothing to do, as on POSIX.
    const std::optional<FileIdentity> source = identityOfPath(fromPath, from);
    if (source && identityOfPath(toPath, to) == source) {
        return;
    }
    if (!MoveFileExW(fromPath.c_str(), toPath.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failInternal("cannot rename '" + from + "' to", to, refined(GetLastError(), toPath));
    }
}

bool Win32Files::linkNoReplace(const std::string& from, const std::string& to) {
    const std::wstring fromPath = pathOf(from);
    const std::wstring toPath = pathOf(to);
    if (CreateHardLinkW(toPath.c_str(), fromPath.c_str(), nullptr)) {
        return true;
    }
    const DWORD error = GetLastError();
    // A file system without hard links (FAT), or a file with too many.
    if (faultOfWindowsError(error) == FileFault::unsupported) {
        return false;
    }
    failInternal("cannot link '" + from + "' to", to, error);
}

bool Win32Files::exchange(const std::string& a, const std::string& b) {
    // Windows has no way to swap two names in one step.
    (void)pathOf(a);
    (void)pathOf(b);
    return false;
}

namespace {

bool replaceFile(const std::wstring& from, const std::wstring& to, const std::wstring& backup) {
    return ReplaceFileW(to.c_str(), from.c_str(), backup.c_str(),
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr) != 0;
}

}  // namespace

// Windows opens the new image for ReplaceFileW sharing it with our handles; Wine refuses
// it while any handle is open on it. There the handles of ours on it are closed for the
// call and opened again under the name it then has, with the lock taken again at once.
bool Win32Files::replaceReopening(const std::wstring& from, const std::wstring& to,
                                  const std::wstring& backup, unsigned long& error) {
    const std::optional<FileIdentity> image = identityOfPath(from, "the new image");
    std::vector<Handle> closed;
    for (const auto& [handle, file] : openFiles_) {
        if (image && identityOf(file) == image) {
            closed.push_back(handle);
        }
    }
    for (const Handle handle : closed) {
        CloseHandle(openFiles_[handle]);
    }
    const bool replaced = replaceFile(from, to, backup);
    error = replaced ? ERROR_SUCCESS : GetLastError();
    const std::wstring& now = replaced ? to : from;
    for (const Handle handle : closed) {
        const HANDLE file = CreateFileW(now.c_str(), access_[handle], shareAll, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            openFiles_.erase(handle);
            access_.erase(handle);
            lockedHere_.erase(handle);
            continue;
        }
        openFiles_[handle] = file;
        if (lockedHere_.contains(handle)) {
            lockedHere_.erase(handle);
            (void)lock(handle);
        }
    }
    return replaced;
}

bool Win32Files::replaceKeepingBackup(const std::string& from, const std::string& to,
                                      const std::string& backup) {
    const std::wstring fromPath = pathOf(from);
    const std::wstring toPath = pathOf(to);
    const std::wstring backupPath = pathOf(backup);
    if (replaceFile(fromPath, toPath, backupPath)) {
        return true;
    }
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) {
        unsigned long again = 0;
        if (replaceReopening(fromPath, toPath, backupPath, again)) {
            return true;
        }
        error = static_cast<DWORD>(again);
    }
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old campaign is under the backup name already and `to` names nothing: the
        // new image takes it now, or the old one takes it back.
        if (MoveFileExW(fromPath.c_str(), toPath.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD moveError = GetLastError();
        MoveFileExW(backupPath.c_str(), toPath.c_str(), MOVEFILE_WRITE_THROUGH);
        failInternal("cannot put '" + from + "' in the place of", to, moveError);
    }
    // The volume cannot (a network share, a file system of another kind): the save goes
    // the way of renames. Anything else left every name as it was.
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
        error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_INVALID_PARAMETER) {
        return false;
    }
    // The backup's name or the campaign's may be the one barred.
    DWORD why = refined(error, backupPath);
    if (why == error) {
        why = refined(error, toPath);
    }
    failInternal("cannot put '" + from + "' in the place of", to, why);
}

void Win32Files::flushDirectory() {
    // Windows puts the names of a rename made with MOVEFILE_WRITE_THROUGH on the medium
    // before the call returns, and offers no flush of a directory besides.
}

std::string Win32Files::fullPathOf(const std::string& name) const {
    // The directory as the volume spells it (the case of each level on disk), so that
    // the same folder typed in another case gives the same path.
    std::wstring directory(MAX_PATH, L'\0');
    for (;;) {
        const DWORD needed = GetFinalPathNameByHandleW(directory_, directory.data(),
                                                       static_cast<DWORD>(directory.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (needed == 0) {
            directory = directoryPath_;
            break;
        }
        if (needed < directory.size()) {
            directory.resize(needed);
            break;
        }
        directory.resize(needed);
    }
    if (directory.starts_with(L"\\\\?\\UNC\\")) {
        directory = L"\\" + directory.substr(7);
    } else if (directory.starts_with(L"\\\\?\\")) {
        directory = directory.substr(4);
    }
    if (!directory.ends_with(L'\\')) {
        directory += L'\\';
    }
    return utf8FromWide(directory + wideFromName(name));
}

unsigned long Win32Files::processNumber() const {
    return GetCurrentProcessId();
}

}  // namespace crewdesk
