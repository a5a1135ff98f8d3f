#pragma once

#include <SDL.h>

namespace crewdesk {

// The tone generator: square waves queued on the default audio device. Without an
// audio device (none present, or SDL_AUDIODRIVER naming none that works) every tone
// is silently skipped; the program does not depend on hearing them.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Queues the tone after those still playing and returns at once.
    void playTone(double frequencyHz, double ticks);

  private:
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace crewdesk
