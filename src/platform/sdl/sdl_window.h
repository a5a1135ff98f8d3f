#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/platform.h"
#include "platform/posix/ending_signals.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/window/key_queue.h"
#include "platform/window/latency_log.h"
#include "platform/window/page_pixels.h"
#include "platform/window/page_refresh.h"

namespace crewdesk {

// The program in a resizable window titled "CREWDESK" with the program's icon, opened at
// the largest whole scale of the page that fits the desktop; the screensaver may blank
// the screen meanwhile, and files dropped on the window come as open requests. The page is drawn by
// the processor into the window's own pixels at the largest whole scale that fits (placePage),
// letterboxed, and only the rectangles that changed are drawn and shown; Alt+Enter switches to and
// from fullscreen. Keys come from the keyboard through translateEvent, a left click (or a
// tap, which SDL sends as one) on the page as a pointer press at its cell, tones from
// SdlAudio. Needs a display; throws InternalError when no window can be opened.
// With CREWDESK_LATENCY_LOG set it times each key to the present that shows it and the
// start-up to the first present, and reports both on standard error. SIGTERM, SIGHUP and
// SIGINT end it at once, though never in the middle of a key's work (EndingSignals); so
// does the X server's end (Xlib's own handler ends the process).
class SdlPlatform final : public Platform {
  public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Shows what changed of the page, then, when no key is queued, sleeps until an event
    // comes, so that an idle program never wakes; while a tone's device is open, at most
    // until the device is to close.
    Key readKey(Screen& screen) override;
    // A dropped file is a save file to open, or none (see openRequestForDrop).
    std::optional<OpenRequest> takeOpenRequest() override;
    void beep(double frequencyHz, double ticks) override;
    void setTitle(const std::string& title) override;
    WallTime wallClock() override;

  private:
    struct KeyEventStamp {
        Uint32 type = 0;
        Uint32 timestamp = 0;
        Uint64 queuedAt = 0;
    };

    static int SDLCALL stampKeyEvent(void* platform, SDL_Event* event);
    Uint64 takeStamp(const SDL_Event& event);
    void release();
    void setIcon();
    void takeEvents();
    void handleEvent(const SDL_Event& event);
    void pushPointer(int windowX, int windowY);
    void toggleFullscreen();
    bool attachSurface();
    // Puts what changed of the page on screen through refresh_: its pixels into the
    // drawing surface, then the window surface shown whole or by the rectangles drawn.
    void refresh(Screen& screen);
    SDL_Surface* drawingSurface() const;  // the staging surface, else the window's
    ColourTable drawingColours(const Palette& palette) const;
    void logPresent();

    EndingSignals endingSignals_;  // first: held back before SDL starts a thread
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own, valid until its size changes
    SDL_Surface* staging_ = nullptr;  // 32-bit pixels for a window surface of another depth
    std::unique_ptr<SdlAudio> audio_;
    KeyTranslationState keyState_;
    WindowKeyQueue keys_;  // with the log, each key's count when SDL queued its event
    std::optional<LatencyLog> latency_;
    std::deque<KeyEventStamp> keyEventStamps_;  // queued key events not yet handled
    bool surfaceStale_ = true;                  // the window surface must be fetched again
    // The page in the drawing surface, in its pixel format.
    PageRefresh refresh_{[this](const Palette& palette) { return drawingColours(palette); }};
};

}  // namespace crewdesk
