#pragma once

#include <SDL.h>

namespace crewdesk {

// The tone generator: square waves queued on the default audio device. The device is
// opened at the first tone and closed again once its sound has played and a quiet
// while has passed: an open device keeps a thread feeding it silence. Without an audio
// device (none present, or SDL_AUDIODRIVER naming none that works) every tone is
// silently skipped; the program does not depend on hearing them.
class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Queues the tone after those still playing and returns at once.
    void playTone(double frequencyHz, double ticks);

    // Closes the device when it has been quiet long enough. Returns the milliseconds
    // until it should be asked again, or -1 when no device is open.
    int closeWhenQuiet();

  private:
    bool open();
    void close();

    bool unavailable_ = false;  // a system without sound is not asked again at every tone
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    Uint64 closeAtMilliseconds_ = 0;  // SDL_GetTicks64 time
};

}  // namespace crewdesk
