#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <string>

#include "platform/sdl/window_title.h"
#include "shell/errors.h"
#include "shell/screen.h"

namespace crewdesk {

namespace {

// Long enough for the idle key loop to cost next to no processor time, short enough
// that readKey still returns none promptly.
constexpr Uint32 idleWaitMilliseconds = 10;

bool needsRedraw(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

}  // namespace

int largestPageScale(int width, int height) {
    return std::max(1, std::min(width / pageWidth, height / pageHeight));
}

SdlPlatform::SdlPlatform() {
    // Ctrl+C and kill end the program as they end any other; as Escape they would only
    // bring up the save question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop editor, not a game: leave the compositor alone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetMainReady();  // main is the program's own, not SDL's
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw InternalError(std::string("cannot start the display: ") + SDL_GetError());
    }
    SDL_Rect usable{};
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = largestPageScale(usable.w, usable.h);
    }
    window_ = SDL_CreateWindow(windowTitle("").c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, pageWidth * scale, pageHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) {
        SDL_SetWindowMinimumSize(window_, pageWidth, pageHeight);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ != nullptr) {
        SDL_RenderSetLogicalSize(renderer_, pageWidth, pageHeight);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        createTexture();
    }
    if (texture_ == nullptr) {
        const std::string reason = SDL_GetError();
        release();
        throw InternalError("cannot open the window: " + reason);
    }
    audio_ = std::make_unique<SdlAudio>();
    SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() {
    release();
}

void SdlPlatform::release() {
    audio_.reset();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
}

void SdlPlatform::createTexture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 pageWidth, pageHeight);
    if (texture_ != nullptr) {
        // The hint above yields to SDL_RENDER_SCALE_QUALITY in the environment; the
        // page must stay sharp whatever it says.
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    textureStale_ = true;
    presentNeeded_ = true;
}

Key SdlPlatform::readKey(Screen& screen) {
    takeEvents();
    if (keys_.empty()) {
        refresh(screen);
        SDL_Event event{};
        if (SDL_WaitEventTimeout(&event, idleWaitMilliseconds) != 0) {
            handleEvent(event);
            takeEvents();
        }
    }
    if (keys_.empty()) {
        return Key::none();
    }
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void SdlPlatform::beep(double frequencyHz, double ticks) {
    audio_->playTone(frequencyHz, ticks);
}

void SdlPlatform::showFileName(const std::string& diskName) {
    SDL_SetWindowTitle(window_, windowTitle(diskName).c_str());
}

void SdlPlatform::takeEvents() {
    SDL_Event event{};
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            presentNeeded_ = presentNeeded_ || needsRedraw(event.window);
            return;
        case SDL_RENDER_TARGETS_RESET:
            presentNeeded_ = true;
            return;
        case SDL_RENDER_DEVICE_RESET:
            // The device lost every texture.
            createTexture();
            return;
        default:
            break;
    }
    const KeyTranslation translation = translateEvent(event, keyState_);
    keys_.insert(keys_.end(), translation.keys.begin(), translation.keys.end());
    if (translation.toggleFullscreen) {
        toggleFullscreen();
    }
}

void SdlPlatform::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        // The pointer has no use in the program; fullscreen hides it.
        SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
    }
    presentNeeded_ = true;
}

void SdlPlatform::refresh(Screen& screen) {
    const ScreenChanges changes = screen.takeChanges();
    if (texture_ == nullptr) {
        createTexture();
        if (texture_ == nullptr) {
            return;
        }
    }
    if (changes.paletteChanged || textureStale_) {
        // A new palette recolours every pixel already drawn.
        colours_ = colourTableFor(screen.palette());
        textureStale_ = !updateTexture(screen, 0, 0, pageWidth - 1, pageHeight - 1);
    } else if (changes.pageChanged()) {
        textureStale_ = !updateTexture(screen, std::max(changes.x1, 0), std::max(changes.y1, 0),
                                       std::min(changes.x2, pageWidth - 1),
                                       std::min(changes.y2, pageHeight - 1));
    }
    if (!presentNeeded_) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    presentNeeded_ = false;
}

bool SdlPlatform::updateTexture(const Screen& screen, int x1, int y1, int x2, int y2) {
    if (x1 > x2 || y1 > y2) {
        return true;
    }
    const SDL_Rect rectangle{x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(texture_, &rectangle, &pixels, &pitchBytes) != 0) {
        return false;
    }
    convertPageRectangle(screen.page(), colours_, x1, y1, x2, y2, pixels, pitchBytes);
    SDL_UnlockTexture(texture_);
    presentNeeded_ = true;
    return true;
}

}  // namespace crewdesk
