#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "platform/win32/window/key_messages.h"
#include "platform/win32/window/wave_out_tones.h"
#include "platform/window/key_queue.h"
#include "platform/window/latency_log.h"
#include "platform/window/page_pixels.h"
#include "platform/window/page_refresh.h"

namespace crewdesk {

// The program in a resizable window of its own on GDI, titled "CREWDESK" with the
// program's icon, opened at the largest whole scale of the page that fits the work area
// of the main monitor. The page is kept in the window's pixels at the largest whole
// scale that fits the client area (placePage), letterboxed in black; only the rectangles
// that changed are converted and copied to the window, unscaled, so that every page
// pixel is a sharp block. Alt+Enter switches to borderless fullscreen on the window's
// monitor and back. Keys come from the window's messages through translateKeyMessage,
// and a left click on the page as a pointer press at its cell; closing the window is a
// close request; the session's end (logging off, shutting down) ends the program at once,
// asking nothing; files dropped on it come as open requests; tones come from
// WaveOutTones. The process is aware of each monitor's DPI (its manifest), so Windows
// never stretches the window. Throws InternalError when no window can be opened. With
// CREWDESK_LATENCY_LOG set it times each key, from the moment it is
// taken from the window's queue to the end of the drawing that shows it, and the
// start-up to the first drawing, and reports both on standard error.
class Win32Platform final : public Platform {
  public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // Shows what changed of the page, then, when no key is queued, sleeps until a
    // message comes (or a tone ends, while the sound device is open): an idle program
    // never wakes.
    Key readKey(Screen& screen) override;
    // A dropped file is a save file to open, or none (see openRequestForDrop).
    std::optional<OpenRequest> takeOpenRequest() override;
    void beep(double frequencyHz, double ticks) override;
    void setTitle(const std::string& title) override;
    WallTime wallClock() override;

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void takeMessages();
    // Translates a keyboard message; false when it must not be dispatched.
    bool takeKeyMessage(const MSG& message);
    void takeDrop(HDROP drop);
    void toggleFullscreen();
    void destroyIcons();
    void placePageInClient();
    // Puts what changed of the page on screen through refresh_: into pixels_, then
    // copied to the window whole or by the rectangles converted.
    void refresh(Screen& screen);
    int pixelsPitch() const;
    void showWhole(HDC context);
    void show(HDC context, const RECT& area);
    void logPresent(bool shown);

    HWND window_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    const Screen* screen_ = nullptr;  // the page readKey was last given, to paint from
    int pixelsWidth_ = 0;  // the page as shown: visibleWidth x visibleHeight at the scale
    int pixelsHeight_ = 0;
    std::vector<std::uint32_t> pixels_;
    PageRefresh refresh_{colourTableFor};  // the page in pixels_, as opaque ARGB
    bool fullscreen_ = false;
    WINDOWPLACEMENT windowedPlacement_{};
    WaveOutTones tones_;
    Win32KeyState keyState_;
    std::optional<LatencyLog> latency_;
    WindowKeyQueue keys_;  // with the log, each key's performance count when it was taken
};

}  // namespace crewdesk
