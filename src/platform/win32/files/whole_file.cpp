/*
 * Reads, writes and classifies files by path and prints to standard output, calling Windows
 * directly. Paths pass through pathForCalls before each open, and the handles opened here close on
 * every way out of a function. File writes and printing share one loop that carries on after a
 * partial write. When a Windows call fails, the result says so as none, false or a kind of path.
 */
#include "platform/win32/files/whole_file.h"

#include <windows.h>

#include <array>

#include "platform/win32/files/full_path.h"

namespace crewdesk {

namespace {

// Closes the handle when it goes.
class OwnedHandle {
  public:
    // Takes over the handle. CreateFileW reports failure as INVALID_HANDLE_VALUE, not null, so
    // that is the value that means nothing to close.
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle twice.
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// WriteFile counts in a DWORD, so large data goes in pieces of at most 256 MiB: 600 MiB is asked
// for as 256, 256 and 88. A write of 0 bytes counts as failure, or the loop might never end.
bool writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk =
            bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    const OwnedHandle file(CreateFileW(pathForCalls(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        DWORD count = 0;
        // An error part way drops what was gathered, so a caller never takes half a file for the
        // whole; a count of 0 is the end.
        if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count,
                      nullptr)) {
            return std::nullopt;
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer.data(), count);
    }
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    // CREATE_ALWAYS empties an existing file at the open, so its old contents are gone even if a
    // later write fails.
    const OwnedHandle file(CreateFileW(pathForCalls(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && writeAll(file.get(), bytes);
}

PathKind pathKind(const std::string& path) {
    const std::wstring wide = pathForCalls(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return PathKind::missing;
    }
    // Settled before the open below, which without FILE_FLAG_BACKUP_SEMANTICS fails on a directory
    // and would have it reported as a file.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return PathKind::directory;
    }
    // A device or a pipe answers too; only a file on a disk is a file.
    const OwnedHandle file(CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid()) {
        return PathKind::file;  // there, but not to be looked into: the open will say why
    }
    return GetFileType(file.get()) == FILE_TYPE_DISK ? PathKind::file : PathKind::other;
}

bool printToStandardOutput(std::string_view text) {
    // This handle belongs to the process, so it is not put in an OwnedHandle, which would close
    // it.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE || output == nullptr) {
        return false;
    }
    if (!writeAll(output, text)) {
        return false;
    }
    // A console needs no flush, and refuses one.
    if (GetFileType(output) == FILE_TYPE_DISK) {
        FlushFileBuffers(output);
    }
    return true;
}

}  // namespace crewdesk
