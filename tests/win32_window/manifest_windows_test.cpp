// crewdesk.exe carries its manifest, and the system reads from it that the program is
// aware of each monitor's DPI (Windows then never stretches, and blurs, the window) and
// takes paths beyond MAX_PATH as they are. Wine does not scale windows whatever the
// manifest says, nor limits paths to MAX_PATH, so what can be checked here is what the
// system's own reader of manifests finds in the program, not a monitor's or a path's
// behaviour.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// crewdesk.exe is built beside the tests.
std::wstring programBesideTests() {
    std::wstring path(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    path.resize(length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"crewdesk.exe";
}

// The value of one of the manifest's windowsSettings, in the namespace it was defined
// in, as the system reads it.
std::wstring setting(HANDLE context, const wchar_t* space, const wchar_t* name) {
    using Query =
        BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW")));
    if (query == nullptr) {
        ADD_FAILURE() << "the system cannot read a manifest's settings";
        return {};
    }
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (query(0, context, space, name, value, 256, &written) == 0) {
        return {};
    }
    return value;
}

TEST(Win32Manifest, TheProgramIsAwareOfEachMonitorsDpiAndOfLongPaths) {
    const std::wstring program = programBesideTests();
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << "cannot read crewdesk.exe beside the tests";
    // The manifest of a program is its resource 1 of type RT_MANIFEST.
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr)
        << "crewdesk.exe has no manifest";
    FreeLibrary(module);

    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE)
        << "the system does not take crewdesk.exe's manifest, error " << GetLastError();
    EXPECT_EQ(
        setting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
        L"PerMonitorV2, PerMonitor");
    // What systems older than dpiAwareness read.
    EXPECT_EQ(
        setting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
        L"true/pm");
    // Paths beyond MAX_PATH as they are, where long paths are enabled.
    EXPECT_EQ(setting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                      L"longPathAware"),
              L"true");
    ReleaseActCtx(context);
}

}  // namespace
