/*
 * Turns UTF-8 paths into wide ones for Windows calls, resolving a path before prefixing it because
 * Windows takes a verbatim path as it stands, without working out "..", "." or forward slashes.
 */
#include "platform/win32/files/full_path.h"

#include <windows.h>

#include "platform/win32/files/wide_text.h"

namespace crewdesk {

namespace {

const std::wstring verbatimPrefix = L"\\\\?\\";

// The full path as GetFullPathNameW makes it; empty when it cannot.
std::wstring resolved(const std::wstring& given) {
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring full(needed, L'\0');
    // The first call counts the terminator and this one does not: "C:\a" needs 5 and writes 4. A
    // result not below needed means the path outgrew the buffer in between.
    const DWORD written = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed) {
        return {};
    }
    full.resize(written);
    return full;
}

}  // namespace

std::wstring verbatimPath(const std::wstring& full) {
    if (full.starts_with(verbatimPrefix)) {
        return full;
    }
    // Tested before the UNC case, whose two backslashes would match it too.
    if (full.starts_with(L"\\\\.\\")) {
        return verbatimPrefix + full.substr(4);
    }
    if (full.starts_with(L"\\\\")) {
        return verbatimPrefix + L"UNC\\" + full.substr(2);
    }
    return verbatimPrefix + full;
}

std::wstring fullVerbatimPath(const std::string& path) {
    const std::wstring full = resolved(wideFromUtf8(path));
    return full.empty() ? full : verbatimPath(full);
}

std::wstring pathForCalls(const std::string& path) {
    const std::wstring given = wideFromUtf8(path);
    if (given.starts_with(verbatimPrefix)) {
        return given;
    }
    const std::wstring full = resolved(given);
    // MAX_PATH counts the terminator, so 259 characters still fit. A failed resolution is empty
    // and also returns the path as given.
    if (full.size() < MAX_PATH) {
        return given;
    }
    return verbatimPath(full);
}

}  // namespace crewdesk
