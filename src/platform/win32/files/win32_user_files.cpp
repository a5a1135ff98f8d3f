#include "platform/win32/files/win32_user_files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/files/wide_text.h"

namespace crewdesk {

namespace {

// No file of the program's own is ever this long; anything longer is not one.
constexpr LONGLONG longestUserFile = 16 << 20;
constexpr int privateNameTries = 64;

std::string localAppDataFolder() {
    const DWORD needed = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::wstring value(needed, L'\0');
    const DWORD written = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), needed);
    if (written == 0 || written >= needed) {
        return {};
    }
    value.resize(written);
    return utf8FromWide(value) + "\\CREWDESK";
}

// The folder, and each missing level above it, made.
bool makeFolder(const std::wstring& path) {
    if (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        return true;
    }
    if (GetLastError() != ERROR_PATH_NOT_FOUND) {
        return false;
    }
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos || separator == 0) {
        return false;
    }
    return makeFolder(path.substr(0, separator)) &&
           (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const bool closed = !valid() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE handle_;
};

bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

Win32UserFiles::Win32UserFiles(std::string stateFolder)
    : stateFolder_(std::move(stateFolder)),
      historyFolder_(stateFolder_.empty() ? "" : stateFolder_ + "\\history") {}

Win32UserFiles::Win32UserFiles() : Win32UserFiles(localAppDataFolder()) {}

std::wstring Win32UserFiles::folderPath(Folder folder, bool make) const {
    std::string path;
    switch (folder) {
        case Folder::state:
            path = stateFolder_;
            break;
        case Folder::history:
            path = historyFolder_;
            break;
    }
    if (path.empty()) {
        return {};
    }
    std::wstring wide = wideFromUtf8(path);
    while (wide.size() > 3 && (wide.ends_with(L'\\') || wide.ends_with(L'/'))) {
        wide.pop_back();
    }
    if (make && !makeFolder(wide)) {
        return {};
    }
    return wide + L'\\';
}

bool Win32UserFiles::write(Folder folder, std::string_view name,
                           std::span<const std::uint8_t> bytes) {
    if (!isUserFileName(name)) {
        return false;
    }
    const std::wstring directory = folderPath(folder, true);
    if (directory.empty()) {
        return false;
    }
    const std::wstring target = directory + wideFromUtf8(name);
    for (int attempt = 0; attempt < privateNameTries; ++attempt) {
        // Begins with '.', which no name of a user file does.
        const std::wstring privateName = directory + L"." + wideFromUtf8(name) + L"." +
                                         std::to_wstring(GetCurrentProcessId()) + L"-" +
                                         std::to_wstring(attempt) + L".tmp";
        FileHandle file(CreateFileW(privateName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() &&
            (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)) {
            continue;
        }
        if (!file.valid()) {
            return false;
        }
        const bool written = writeAll(file.get(), bytes);
        if (file.close() && written &&
            MoveFileExW(privateName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            return true;
        }
        DeleteFileW(privateName.c_str());
        return false;
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> Win32UserFiles::read(Folder folder,
                                                              std::string_view name) {
    if (!isUserFileName(name)) {
        return std::nullopt;
    }
    const std::wstring directory = folderPath(folder, false);
    if (directory.empty()) {
        return std::nullopt;
    }
    const FileHandle file(CreateFileW((directory + wideFromUtf8(name)).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr));
    LARGE_INTEGER size{};
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileSizeEx(file.get(), &size) || size.QuadPart > longestUserFile) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                      &got, nullptr)) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

bool Win32UserFiles::remove(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return false;
    }
    const std::wstring directory = folderPath(folder, false);
    if (directory.empty()) {
        return false;
    }
    if (DeleteFileW((directory + wideFromUtf8(name)).c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace crewdesk
