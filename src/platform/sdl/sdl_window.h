#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/page_pixels.h"
#include "platform/sdl/sdl_audio.h"

namespace crewdesk {

// The largest whole number of times the 640x480 page fits into width x height, at
// least 1: the window opens at that scale so that every page pixel is a square block of
// screen pixels.
int largestPageScale(int width, int height);

// The program in a resizable window titled "CREWDESK". The page is shown at the largest
// whole scale that fits, nearest-neighbour and letterboxed; Alt+Enter switches to and
// from fullscreen. Keys come from the keyboard through translateEvent, tones from
// SdlAudio. Needs a display; throws InternalError when no window can be opened.
class SdlPlatform final : public Platform {
  public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Shows the page if it changed, then waits up to a few milliseconds for input when
    // none is queued, so the program's polling loop sleeps.
    Key readKey(Screen& screen) override;
    void beep(double frequencyHz, double ticks) override;
    // The title becomes "CREWDESK - " and the loaded file's name.
    void showFileName(const std::string& diskName) override;

  private:
    void release();
    void createTexture();
    void takeEvents();
    void handleEvent(const SDL_Event& event);
    void toggleFullscreen();
    void refresh(Screen& screen);
    // Converts a rectangle of the page into the texture; false when the texture cannot
    // take it, so the whole page is converted again at the next look.
    bool updateTexture(const Screen& screen, int x1, int y1, int x2, int y2);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<SdlAudio> audio_;
    KeyTranslationState keyState_;
    std::deque<Key> keys_;
    ColourTable colours_{};
    bool textureStale_ = true;  // the texture does not hold the page: convert all of it
    bool presentNeeded_ = true;
};

}  // namespace crewdesk
