// The floor of this machine for a window: the least an SDL2 program does to show one
// frame (start the video, open a window of the editor's size, fill its surface, show it
// once) and exit. bench/window_bench.sh starts it beside crewdesk in the same run, for
// start-up time and peak memory (which it reports itself, at its frame). It takes the
// editor's window settings, so that the difference is what the editor itself adds.
//   crewdesk_sdl_floor WIDTH HEIGHT
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crewdesk_sdl_floor WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    SDL_SetHint(SDL_HINT_VIDEO_EXTERNAL_CONTEXT, "1");
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "crewdesk_sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string(driver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "crewdesk_sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (SDL_UpdateWindowSurface(window) != 0) {
        std::fprintf(stderr, "crewdesk_sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The same words as the editor's timing log, for the same script to read, and the
    // peak resident size so far, as the script reads the editor's at its first frame.
    std::fprintf(stderr, "floor: first frame presented at %lld.%06lld s since the epoch\n",
                 static_cast<long long>(now / 1000000), static_cast<long long>(now % 1000000));
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::fprintf(stderr, "floor: %s\n", line.c_str());
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
