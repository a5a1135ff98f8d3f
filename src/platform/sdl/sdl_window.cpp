#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/errors.h"
#include "core/screen.h"
#include "platform/posix/wall_clock.h"
#include "platform/posix/whole_file.h"
#include "platform/sdl/x11_errors.h"
#include "platform/window/open_path.h"
#include "program/icon.h"

namespace crewdesk {

namespace {

bool isKeyEvent(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT;
}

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

SdlPlatform::SdlPlatform() {
    const Uint64 startedAt = SDL_GetPerformanceCounter();
    const char* logRequest = std::getenv(latencyLogVariable);
    if (logRequest != nullptr && *logRequest != '\0') {
        latency_.emplace(SDL_GetPerformanceFrequency(), startedAt);
    }
    // Ctrl+C, kill and the session's end end the program as they end any other
    // (EndingSignals); as a close request they would only bring up the save question,
    // with nobody there to answer it. The recovery keeps the edits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A desktop editor, not a game: leave the compositor alone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The page is drawn by the processor into the window's own pixels; a window made
    // for OpenGL would load a GL driver (tens of megabytes, and its start-up time) for
    // nothing.
    SDL_SetHint(SDL_HINT_VIDEO_EXTERNAL_CONTEXT, "1");
    SDL_SetMainReady();  // main is the program's own, not SDL's
    passOverMessagesToVanishedWindows();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw InternalError(std::string("cannot start the display: ") + SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string(driver) == "x11") {
        // X11 shows the window's pixels from shared memory, rectangle by rectangle; SDL
        // would otherwise route them through an OpenGL texture of the whole window.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Rect usable{};
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = largestPageScale(usable.w, usable.h);
    }
    window_ = SDL_CreateWindow(programTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               pageWidth * scale, pageHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) {
        SDL_SetWindowMinimumSize(window_, pageWidth, pageHeight);
        setIcon();
    }
    // An editor waits for its user: the screen may blank meanwhile, as with any other
    // program (SDL holds the screensaver off by default, as for a game).
    SDL_EnableScreenSaver();
    if (window_ == nullptr || !attachSurface()) {
        const std::string reason = SDL_GetError();
        release();
        throw InternalError("cannot open the window: " + reason);
    }
    audio_ = std::make_unique<SdlAudio>();
    if (latency_) {
        SDL_AddEventWatch(&SdlPlatform::stampKeyEvent, this);
        std::cerr << "crewdesk: display " << (driver != nullptr ? driver : "?")
                  << ", window surface " << SDL_GetPixelFormatName(surface_->format->format) << ' '
                  << surface_->w << 'x' << surface_->h << ", scale " << refresh_.placement().scale
                  << '\n';
    }
    SDL_StartTextInput();
}

SdlPlatform::~SdlPlatform() {
    if (latency_) {
        SDL_DelEventWatch(&SdlPlatform::stampKeyEvent, this);
        std::cerr << "crewdesk: " << latency_->summary() << '\n';
    }
    release();
}

// Runs as SDL queues each event, on this thread: the moment the event's timestamp is
// taken, read with the performance counter's resolution.
int SDLCALL SdlPlatform::stampKeyEvent(void* platform, SDL_Event* event) {
    if (isKeyEvent(*event)) {
        auto* self = static_cast<SdlPlatform*>(platform);
        self->keyEventStamps_.push_back(
            {event->type, event->common.timestamp, SDL_GetPerformanceCounter()});
    }
    return 1;
}

Uint64 SdlPlatform::takeStamp(const SDL_Event& event) {
    while (!keyEventStamps_.empty()) {
        const KeyEventStamp stamp = keyEventStamps_.front();
        keyEventStamps_.pop_front();
        if (stamp.type == event.type && stamp.timestamp == event.common.timestamp) {
            return stamp.queuedAt;
        }
    }
    return SDL_GetPerformanceCounter();  // not seen queued: count from now
}

void SdlPlatform::release() {
    audio_.reset();
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);  // and its surface
        window_ = nullptr;
        surface_ = nullptr;
    }
    SDL_Quit();
}

Key SdlPlatform::readKey(Screen& screen) {
    if (latency_) {
        latency_->keyAsked();
    }
    takeEvents();
    if (keys_.empty()) {
        refresh(screen);
        // Asleep until an event comes: no timer runs while nothing is due. Only while a
        // tone's device is open is there a moment to wake for, to close it when quiet.
        const int audioCheck = audio_->closeWhenQuiet();
        SDL_Event event{};
        int got = 0;
        {
            const EndingSignals::Waiting waiting(endingSignals_);
            got = audioCheck < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, audioCheck);
        }
        if (got != 0) {
            handleEvent(event);
            takeEvents();
        }
    }
    return keys_.take(latency_ ? &*latency_ : nullptr);
}

void SdlPlatform::beep(double frequencyHz, double ticks) {
    audio_->playTone(frequencyHz, ticks);
}

void SdlPlatform::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

WallTime SdlPlatform::wallClock() {
    return systemWallClock();
}

std::optional<OpenRequest> SdlPlatform::takeOpenRequest() {
    return keys_.takeOpenRequest();
}

// The program's icon, drawn by its own pictures as the installed one is: X11 and
// Wayland desktops show the window's own in the task bar and the window switcher.
void SdlPlatform::setIcon() {
    const IconImage icon = drawIcon();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, icon.size, icon.size, 32, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) {
        return;  // a window without its icon is still the program's window
    }
    for (int y = 0; y < icon.size; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < icon.size; ++x) {
            const PaletteEntry& colour = icon.palette[icon.attributeAt(x, y)];
            row[x] = SDL_MapRGB(surface->format, eightBitIntensity(colour.red),
                                eightBitIntensity(colour.green), eightBitIntensity(colour.blue));
        }
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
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
            // A new size takes a new surface; SDL has dropped the old one already.
            surfaceStale_ = surfaceStale_ || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            if (needsRedraw(event.window)) {
                refresh_.windowExposed();
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pushPointer(event.button.x, event.button.y);
            }
            return;
        default:
            break;
    }
    const KeyTranslation translation = translateEvent(event, keyState_);
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
        SDL_free(event.drop.file);  // SDL hands the copy over to whoever takes the event
    }
    const Uint64 queuedAt = latency_ && isKeyEvent(event) ? takeStamp(event) : 0;
    for (const Key key : translation.keys) {
        keys_.pushKey(key, queuedAt);
    }
    if (translation.droppedFile) {
        const std::string path = linkFollowed(*translation.droppedFile);
        keys_.pushDrop(openRequestForDrop(path, pathKind(path)));
    }
    if (translation.toggleFullscreen) {
        toggleFullscreen();
    }
}

// SDL gives the pointer in the window's coordinates, which on a high-DPI display are
// fewer than the surface's pixels, where the page is placed.
void SdlPlatform::pushPointer(int windowX, int windowY) {
    if (surfaceStale_ && !attachSurface()) {
        return;  // resized and not yet placed again: where the page stands is not known
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) {
        return;
    }
    const int x = static_cast<int>(static_cast<long>(windowX) * surface_->w / width);
    const int y = static_cast<int>(static_cast<long>(windowY) * surface_->h / height);
    const Key key = pointerKeyAt(refresh_.placement(), x, y);
    if (!key.isNone()) {
        keys_.pushKey(key, latency_ ? SDL_GetPerformanceCounter() : 0);
    }
}

void SdlPlatform::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // The pointer stays shown: a click on a line moves the star there.
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    surfaceStale_ = true;
}

bool SdlPlatform::attachSurface() {
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) {
        return false;
    }
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    if (surface_->format->BytesPerPixel != sizeof(std::uint32_t)) {
        staging_ =
            SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGB888);
        if (staging_ == nullptr) {
            return false;
        }
    }
    refresh_.place(placePage(surface_->w, surface_->h));
    refresh_.pixelsLost();
    refresh_.windowExposed();
    surfaceStale_ = false;
    return true;
}

void SdlPlatform::refresh(Screen& screen) {
    if (surfaceStale_ && !attachSurface()) {
        return;  // tried again at the next look; the page is drawn whole then
    }
    SDL_Surface* target = drawingSurface();
    if (!refresh_.holdsPage()) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the borders
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        refresh_.pixelsLost();  // the changes wait; the page is drawn whole at the next look
        return;
    }
    const PagePlacement& placement = refresh_.placement();
    auto* page = static_cast<std::uint8_t*>(target->pixels) +
                 static_cast<std::ptrdiff_t>(placement.top) * target->pitch +
                 static_cast<std::ptrdiff_t>(placement.left) * sizeof(std::uint32_t);
    const RefreshFrame& frame = refresh_.refresh(screen, page, target->pitch);
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    std::array<SDL_Rect, textRows> areas{};
    for (std::size_t i = 0; i < frame.count; ++i) {
        const WindowArea& area = frame.areas[i];
        areas[i] = {area.x, area.y, area.width, area.height};
        if (staging_ != nullptr) {
            SDL_Rect destination = areas[i];
            SDL_BlitSurface(staging_, &areas[i], surface_, &destination);
        }
    }
    int shown = 0;
    if (frame.whole) {
        shown = SDL_UpdateWindowSurface(window_) == 0 ? 1 : -1;
    } else if (frame.count > 0) {
        shown =
            SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(frame.count)) == 0
                ? 1
                : -1;
    }
    if (shown < 0) {
        surfaceStale_ = true;  // the surface went away under us: start again whole
        return;
    }
    if (latency_) {
        if (shown > 0) {
            logPresent();
        } else {
            latency_->nothingPresented();
        }
    }
}

SDL_Surface* SdlPlatform::drawingSurface() const {
    return staging_ != nullptr ? staging_ : surface_;
}

ColourTable SdlPlatform::drawingColours(const Palette& palette) const {
    const SDL_Surface* target = drawingSurface();
    ColourTable colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const PaletteEntry& entry = palette[i];
        colours[i] = SDL_MapRGB(target->format, eightBitIntensity(entry.red),
                                eightBitIntensity(entry.green), eightBitIntensity(entry.blue));
    }
    return colours;
}

void SdlPlatform::logPresent() {
    const bool first = latency_->firstPresentMilliseconds() < 0;
    latency_->presented(SDL_GetPerformanceCounter());
    if (first) {
        const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::cerr << "crewdesk: " << latency_->firstPresentReport(sinceEpoch.count()) << '\n';
    }
}

}  // namespace crewdesk
