// end_session.exe: tells the CREWDESK window that the session ends, as Windows does when
// the user logs off: WM_QUERYENDSESSION, then, when the window agrees, WM_ENDSESSION.
// Exit status: 0 when it agreed and was told, 1 when no such window is open, 2 when it
// refused or did not answer within 10 seconds.
#include <windows.h>

#include <cstdio>

int main() {
    HWND window = FindWindowW(L"CREWDESK", nullptr);
    if (window == nullptr) {
        std::fputs("end_session: no CREWDESK window\n", stderr);
        return 1;
    }
    DWORD_PTR agreed = 0;
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                            10000, &agreed) == 0 ||
        agreed == FALSE) {
        std::fputs("end_session: the window did not agree to end the session\n", stderr);
        return 2;
    }
    // The window may end before it returns: no answer is expected.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                        &ignored);
    return 0;
}
