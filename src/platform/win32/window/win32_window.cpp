#include "platform/win32/window/win32_window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include "core/errors.h"
#include "core/screen.h"
#include "platform/win32/files/whole_file.h"
#include "platform/win32/files/wide_text.h"
#include "platform/win32/window/wall_clock.h"
#include "platform/window/open_path.h"
#include "program/icon.h"

namespace crewdesk {

// The translation's own numbers are Windows' virtual keys.
static_assert(virtualKeys::backspace == VK_BACK && virtualKeys::tab == VK_TAB &&
              virtualKeys::enter == VK_RETURN && virtualKeys::alt == VK_MENU &&
              virtualKeys::escape == VK_ESCAPE && virtualKeys::pageUp == VK_PRIOR &&
              virtualKeys::pageDown == VK_NEXT && virtualKeys::end == VK_END &&
              virtualKeys::home == VK_HOME && virtualKeys::left == VK_LEFT &&
              virtualKeys::up == VK_UP && virtualKeys::right == VK_RIGHT &&
              virtualKeys::down == VK_DOWN && virtualKeys::insert == VK_INSERT &&
              virtualKeys::del == VK_DELETE && virtualKeys::keypadPlus == VK_ADD &&
              virtualKeys::keypadMinus == VK_SUBTRACT && virtualKeys::f1 == VK_F1 &&
              virtualKeys::f4 == VK_F4 && virtualKeys::f12 == VK_F12);

namespace {

constexpr const wchar_t* windowClass = L"CREWDESK";
// Window creation, the size reckoning in frameAround and the switch out of and back into
// fullscreen all use this one style, so a change here keeps them in step.
constexpr DWORD windowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD windowExtendedStyle = WS_EX_ACCEPTFILES;
#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

// Gives nullopt for a message that is not one of these six; takeKeyMessage then lets it be
// dispatched untouched.
std::optional<KeyMessage::Kind> keyMessageKind(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return KeyMessage::Kind::keyDown;
        case WM_KEYUP:
            return KeyMessage::Kind::keyUp;
        case WM_SYSKEYDOWN:
            return KeyMessage::Kind::systemKeyDown;
        case WM_SYSKEYUP:
            return KeyMessage::Kind::systemKeyUp;
        case WM_CHAR:
            return KeyMessage::Kind::character;
        case WM_SYSCHAR:
            return KeyMessage::Kind::systemCharacter;
        default:
            return std::nullopt;
    }
}

// The window's outer size around a client area of the page's size.
SIZE frameAround(int clientWidth, int clientHeight) {
    // AdjustWindowRectEx moves the left and top edges below zero, so the size is the difference of
    // the edges. With borders of 8 and a title bar of 31, a client area of 640 by 400 becomes {-8,
    // -31, 648, 408}, which is 656 by 439.
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, windowExtendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The program's icon, drawn by its own pictures as the installed one is.
HICON createIcon() {
    const IconImage icon = drawIcon();
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = icon.size;
    header.bV5Height = -icon.size;  // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) {
        return nullptr;  // a window without its icon is still the program's window
    }
    const ColourTable colours = colourTableFor(icon.palette);  // opaque ARGB
    // The bits belong to the bitmap and go with it. Rows of 32-bit pixels need no padding, so y *
    // size + x finds a pixel directly.
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            pixels[y * icon.size + x] = colours[icon.attributeAt(x, y)];
        }
    }
    // One bit a pixel, where 0 means opaque: a 32 by 32 icon takes 128 bytes. CreateBitmap reads
    // each row in whole 16-bit words, so the icon's size must be a multiple of 16 for this length
    // to be enough.
    const std::vector<std::uint8_t> maskBits(icon.size * icon.size / 8, 0);  // all shown
    HBITMAP mask = CreateBitmap(icon.size, icon.size, 1, 1, maskBits.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = colour;
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it succeeds.
    // The caller owns the icon and must be ready for nullptr.
    HICON result = mask != nullptr ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(colour);
    if (mask != nullptr) {
        DeleteObject(mask);
    }
    return result;
}

std::uint64_t performanceCount() {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return static_cast<std::uint64_t>(count.QuadPart);
}

// The timing log's lines, where there is a standard error to write them to.
void reportOnStandardError(const std::string& line) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = "crewdesk: " + line + "\n";
    DWORD written = 0;
    WriteFile(error, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

Win32Platform::Win32Platform() {
    // Read before any other work, so that the logged start-up time includes making the icons and
    // the window.
    const std::uint64_t startedAt = performanceCount();
    const char* logRequest = std::getenv(latencyLogVariable);
    // A variable that is set but empty leaves the log off, and latency_ stays without a value; the
    // other methods test that before they time anything.
    if (logRequest != nullptr && *logRequest != '\0') {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        latency_.emplace(static_cast<std::uint64_t>(frequency.QuadPart), startedAt);
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    bigIcon_ = createIcon();
    // The title bar's and the task bar's small icon: the one of the program's file, drawn
    // for that size, where it has one; Windows would shrink the large one.
    smallIcon_ = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = &Win32Platform::windowProcedure;
    type.hInstance = instance;
    type.hIcon = bigIcon_;
    // Both icons may be nullptr here; the class is then registered without one and Windows shows
    // its default.
    type.hIconSm = smallIcon_ != nullptr ? smallIcon_ : bigIcon_;
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.lpszClassName = windowClass;
    // The destructor does not run when a constructor throws, so each failure from here on has to
    // release what was made before it.
    if (RegisterClassExW(&type) == 0) {
        destroyIcons();
        throw InternalError("cannot open the window: error " + std::to_string(GetLastError()));
    }
    // The largest whole scale whose window fits the main monitor's work area, centred.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    RECT work{0, 0, pageWidth, pageHeight};
    if (GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor) != 0) {
        work = monitor.rcWork;
    }
    // The borders do not grow with the page's scale, so their thickness is measured once and taken
    // off the work area before the scale is chosen. With borders adding 16 by 39, a work area of
    // 1920 by 1040 leaves 1904 by 1001 for the page.
    const SIZE pageFrame = frameAround(pageWidth, pageHeight);
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const int scale = largestPageScale(workWidth - (pageFrame.cx - pageWidth),
                                       workHeight - (pageFrame.cy - pageHeight));
    const SIZE outer = frameAround(pageWidth * scale, pageHeight * scale);
    // The work area need not start at 0, for instance with the task bar on the left. A window 1296
    // wide in a work area of 1920 starts 312 in; one too large starts at the work area's corner,
    // which keeps its title bar in reach.
    const int left = work.left + std::max(0, (workWidth - static_cast<int>(outer.cx)) / 2);
    const int top = work.top + std::max(0, (workHeight - static_cast<int>(outer.cy)) / 2);
    // The result is not used: windowProcedure stores the handle in window_ when WM_NCCREATE
    // arrives, during this call. Messages sent while the window is still being created can
    // therefore already use window_.
    CreateWindowExW(windowExtendedStyle, windowClass, L"CREWDESK", windowStyle, left, top, outer.cx,
                    outer.cy, nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        // Taken before the clean-up calls, which can replace the thread's last error.
        const DWORD error = GetLastError();
        UnregisterClassW(windowClass, instance);
        destroyIcons();
        throw InternalError("cannot open the window: error " + std::to_string(error));
    }
    ShowWindow(window_, SW_SHOWDEFAULT);  // as the shortcut that started it says
}

Win32Platform::~Win32Platform() {
    if (latency_) {
        reportOnStandardError(latency_->summary());
    }
    // The order matters: a class cannot be unregistered while a window of it exists, and the icons
    // are in use by the class until then. DestroyWindow still sends messages to handleMessage, so
    // it has to run while the members are alive.
    DestroyWindow(window_);
    UnregisterClassW(windowClass, GetModuleHandleW(nullptr));
    destroyIcons();
}

void Win32Platform::destroyIcons() {
    // Either icon can be nullptr, as both are optional. LoadImageW was called without LR_SHARED,
    // so the small one is the program's to destroy as well.
    for (HICON icon : {bigIcon_, smallIcon_}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    bigIcon_ = nullptr;
    smallIcon_ = nullptr;
}

LRESULT CALLBACK Win32Platform::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    // The object's address travels as the last argument of CreateWindowExW and is kept in the
    // window's user data, where later messages find it.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Win32Platform*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, WM_GETMINMAXINFO among them, come before WM_NCCREATE, when no object is
    // attached yet.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->handleMessage(message, wParam, lParam);
}

LRESULT Win32Platform::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            // The close button (and Alt+F4, and a program asking the window to close) asks
            // what Escape asks, but never answers a question the program is asking.
            keys_.pushKey(Key::closeRequest(), performanceCount());
            return 0;
        case WM_QUERYENDSESSION:
            // Logging off or shutting down: agreed at once. Nothing needs asking: the
            // recovery of unsaved edits is up to date after every key.
            return TRUE;
        case WM_ENDSESSION:
            if (wParam != FALSE) {
                // The session ends, and the program with it, now and without the save
                // question nobody would answer; the recovery stays for the next start.
                // The message comes while the program waits for a key, never in the middle
                // of a key's work, so no write is cut short.
                ExitProcess(0);
            }
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                placePageInClient();
            }
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the borders are painted with the page
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC context = BeginPaint(window_, &paint);
            if (screen_ != nullptr) {
                refresh_.restore(*screen_, pixels_.data(), pixelsPitch());
                showWhole(context);
            } else {
                FillRect(context, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_DROPFILES:
            takeDrop(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_GETMINMAXINFO:
            if (!fullscreen_) {
                const SIZE smallest = frameAround(pageWidth, pageHeight);
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
            }
            return 0;
        case WM_DPICHANGED:
            // Moved to a monitor of another DPI: take the size Windows suggests there; the
            // page's scale follows the new client area.
            if (!fullscreen_) {
                const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
                SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                             suggested->right - suggested->left, suggested->bottom - suggested->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        case WM_LBUTTONDOWN: {
            // A click (or a tap, which Windows sends as one) on the page: a press at its
            // cell. The client area's pixels are the page's placement's; the coordinates
            // are signed 16-bit.
            const int x = static_cast<std::int16_t>(LOWORD(lParam));
            const int y = static_cast<std::int16_t>(HIWORD(lParam));
            const Key key = pointerKeyAt(refresh_.placement(), x, y);
            if (!key.isNone()) {
                keys_.pushKey(key, latency_ ? performanceCount() : 0);
            }
            return 0;
        }
        case WM_SYSCOMMAND:
            // The menu is never opened from the keyboard (Alt, F10): F10 saves.
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

Key Win32Platform::readKey(Screen& screen) {
    // Kept for WM_PAINT, which can come at a time when no screen is at hand; the screen must
    // outlive the dispatching of messages.
    screen_ = &screen;
    if (latency_) {
        latency_->keyAsked();
    }
    takeMessages();
    // Nothing is drawn while keys are waiting, so a burst of typing is worked off first and shown
    // in one go. The wait happens at most once a call: if what woke it was no key, take is called
    // all the same.
    if (keys_.empty()) {
        refresh(screen);
        // Asleep until a message comes: no timer runs while nothing is due. Only while
        // the sound device is open is there an event besides, a tone's end, to close it.
        HANDLE toneEnded = tones_.wakeEvent();
        // MWMO_INPUTAVAILABLE makes the wait return for input that is already in the queue, even
        // if an earlier look has seen it; without it the program could sleep on a waiting message.
        const DWORD woke = MsgWaitForMultipleObjectsEx(toneEnded != nullptr ? 1 : 0, &toneEnded,
                                                       INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // With an event in the list, WAIT_OBJECT_0 is the event and a message gives the next
        // number. With none, WAIT_OBJECT_0 itself means a message, hence the test for nullptr.
        if (toneEnded != nullptr && woke == WAIT_OBJECT_0) {
            tones_.tonesEnded();
        }
        takeMessages();
    }
    return keys_.take(latency_ ? &*latency_ : nullptr);
}

std::optional<OpenRequest> Win32Platform::takeOpenRequest() {
    return keys_.takeOpenRequest();
}

void Win32Platform::beep(double frequencyHz, double ticks) {
    tones_.playTone(frequencyHz, ticks);
}

void Win32Platform::setTitle(const std::string& title) {
    SetWindowTextW(window_, wideFromUtf8(title).c_str());
}

WallTime Win32Platform::wallClock() {
    return systemWallClock();
}

void Win32Platform::takeMessages() {
    MSG message{};
    // Works through what is queued and returns without waiting. Characters that TranslateMessage
    // posts from takeKeyMessage join the same queue and are picked up by this loop too.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (message.hwnd == window_ && !takeKeyMessage(message)) {
            continue;
        }
        DispatchMessageW(&message);
    }
}

bool Win32Platform::takeKeyMessage(const MSG& message) {
    const std::optional<KeyMessage::Kind> kind = keyMessageKind(message.message);
    if (!kind) {
        return true;
    }
    KeyMessage key;
    key.kind = *kind;
    key.code = static_cast<std::uint32_t>(message.wParam);
    // Bit 29 of lParam says that Alt is down and bit 30 that the key was down before this message.
    // A held key thus sends 0 in bit 30 first and 1 on each repeat; a key-up has it set every
    // time, so there it says nothing about repeating.
    key.altHeld = (message.lParam & (1 << 29)) != 0;
    key.repeat = (message.lParam & (1 << 30)) != 0;
    const Win32KeyTranslation translation = translateKeyMessage(key, keyState_);
    if (!translation.key.isNone()) {
        // The counter is read only for the log; without one the key carries 0.
        keys_.pushKey(translation.key, latency_ ? performanceCount() : 0);
    }
    if (translation.toggleFullscreen) {
        toggleFullscreen();
    }
    // A key that is taken goes no further. For characters, TranslateMessage posts the typed
    // character as a message of its own and the key is dropped. A system key is dispatched as
    // well, so that DefWindowProcW can act on it.
    switch (translation.use) {
        case KeyMessageUse::taken:
            return false;
        case KeyMessageUse::characters:
            TranslateMessage(&message);
            return false;
        case KeyMessageUse::system:
            TranslateMessage(&message);
            return true;
    }
    return false;
}

void Win32Platform::takeDrop(HDROP drop) {
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length leaves out the closing null, which the copy writes too. For C:\a.txt it is 8:
        // the buffer holds 9, the copy returns 8, and the resize drops the null. A file whose copy
        // comes out at another length is skipped and the rest still count.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        if (DragQueryFileW(drop, i, path.data(), length + 1) != length) {
            continue;
        }
        path.resize(length);
        const std::string utf8 = utf8FromWide(path);
        keys_.pushDrop(openRequestForDrop(utf8, pathKind(utf8)));
    }
    // Frees the memory behind the handle, so it has to follow the last query.
    DragFinish(drop);
}

void Win32Platform::toggleFullscreen() {
    const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
    if (!fullscreen_) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // GetWindowPlacement needs the length filled in beforehand. If it or the monitor query
        // fails, the window stays as it was, since nothing has been changed yet.
        windowedPlacement_.length = sizeof(windowedPlacement_);
        if (GetWindowPlacement(window_, &windowedPlacement_) == 0 ||
            GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor) == 0) {
            return;
        }
        // Set before the window is resized: SetWindowPos sends messages to handleMessage during
        // the call, and the minimum size there depends on this flag.
        fullscreen_ = true;
        const RECT& whole = monitor.rcMonitor;
        // Only the frame's bits are exchanged, so others such as WS_VISIBLE survive. A new style
        // takes effect on the frame with SWP_FRAMECHANGED, which both directions therefore pass.
        SetWindowLongPtrW(window_, GWL_STYLE,
                          (style & ~static_cast<LONG_PTR>(windowStyle)) | WS_POPUP);
        SetWindowPos(window_, HWND_TOP, whole.left, whole.top, whole.right - whole.left,
                     whole.bottom - whole.top, SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
        fullscreen_ = false;
        SetWindowLongPtrW(window_, GWL_STYLE,
                          (style & ~static_cast<LONG_PTR>(WS_POPUP)) | windowStyle);
        // Brings back position and size, and the maximized state if there was one. The
        // SetWindowPos after it moves nothing and just has the frame worked out anew.
        SetWindowPlacement(window_, &windowedPlacement_);
        SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    }
}

void Win32Platform::placePageInClient() {
    RECT client{};
    GetClientRect(window_, &client);
    const PagePlacement placement = placePage(client.right, client.bottom);
    const int width = placement.visibleWidth * placement.scale;
    const int height = placement.visibleHeight * placement.scale;
    if (width != pixelsWidth_ || height != pixelsHeight_ ||
        placement.scale != refresh_.placement().scale) {
        pixelsWidth_ = width;
        pixelsHeight_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    refresh_.place(placement);  // another scale or size: the page is converted again whole
    InvalidateRect(window_, nullptr, FALSE);  // the borders move with the page
}

void Win32Platform::refresh(Screen& screen) {
    const RefreshFrame& frame = refresh_.refresh(screen, pixels_.data(), pixelsPitch());
    if (frame.showsAnything()) {
        HDC context = GetDC(window_);
        if (frame.whole) {
            showWhole(context);
        } else {
            for (std::size_t i = 0; i < frame.count; ++i) {
                const WindowArea& area = frame.areas[i];
                show(context, {area.x, area.y, area.x + area.width, area.y + area.height});
            }
        }
        ReleaseDC(window_, context);
    }
    logPresent(frame.showsAnything());
}

int Win32Platform::pixelsPitch() const {
    return pixelsWidth_ * static_cast<int>(sizeof(std::uint32_t));
}

void Win32Platform::logPresent(bool shown) {
    if (!latency_) {
        return;
    }
    if (!shown) {
        latency_->nothingPresented();
        return;
    }
    GdiFlush();  // the drawing has reached the window, not just GDI's batch
    // Must be asked before presented() records this drawing; the value is below zero until the
    // first one.
    const bool first = latency_->firstPresentMilliseconds() < 0;
    latency_->presented(performanceCount());
    if (first) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        reportOnStandardError(latency_->firstPresentReport(sinceEpoch.count()));
    }
}

void Win32Platform::showWhole(HDC context) {
    RECT client{};
    GetClientRect(window_, &client);
    const PagePlacement& placement = refresh_.placement();
    const RECT page{placement.left, placement.top, placement.left + pixelsWidth_,
                    placement.top + pixelsHeight_};
    // The black bars around the page: above, below, left and right of it.
    const std::array<RECT, 4> bars = {{
        {client.left, client.top, client.right, page.top},
        {client.left, page.bottom, client.right, client.bottom},
        {client.left, page.top, page.left, page.bottom},
        {page.right, page.top, client.right, page.bottom},
    }};
    auto* black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (const RECT& bar : bars) {
        if (bar.right > bar.left && bar.bottom > bar.top) {
            FillRect(context, &bar, black);
        }
    }
    if (pixelsWidth_ > 0 && pixelsHeight_ > 0) {
        show(context, page);
    }
}

// The rows of pixels_ behind the client rectangle area, copied to the window as they are:
// a top-down image that starts at the area's first row, so that no bottom-up reckoning
// of the source comes in.
void Win32Platform::show(HDC context, const RECT& area) {
    const PagePlacement& placement = refresh_.placement();
    const int firstRow = area.top - placement.top;
    const int rows = area.bottom - area.top;
    BITMAPINFO image{};
    image.bmiHeader.biSize = sizeof(image.bmiHeader);
    image.bmiHeader.biWidth = pixelsWidth_;
    image.bmiHeader.biHeight = -rows;
    image.bmiHeader.biPlanes = 1;
    image.bmiHeader.biBitCount = 32;
    image.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(context, area.left, area.top, static_cast<DWORD>(area.right - area.left),
                      static_cast<DWORD>(rows), area.left - placement.left, 0, 0,
                      static_cast<UINT>(rows),
                      pixels_.data() + static_cast<std::ptrdiff_t>(firstRow) * pixelsWidth_, &image,
                      DIB_RGB_COLORS);
}

}  // namespace crewdesk
