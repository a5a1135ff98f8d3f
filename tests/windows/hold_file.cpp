// Another program holding a file open as most do, sharing reading and writing but not
// deletion, so that the file can be neither renamed nor replaced while it is held, or
// with --exclusive sharing nothing, so that no one else may even open it:
// hold_file [--exclusive] PATH opens it, says "held" on standard output, and lets go when
// its standard input ends.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const bool exclusive =
        argv != nullptr && argc == 3 && std::wcscmp(argv[1], L"--exclusive") == 0;
    if (argv == nullptr || argc != (exclusive ? 3 : 2)) {
        std::fputs("usage: hold_file [--exclusive] PATH\n", stderr);
        return 2;
    }
    const DWORD sharing = exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE file = CreateFileW(argv[argc - 1], GENERIC_READ | GENERIC_WRITE, sharing, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open the file, error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char buffer[256];
    DWORD count = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &count, nullptr) &&
           count > 0) {
    }
    CloseHandle(file);
    return 0;
}
