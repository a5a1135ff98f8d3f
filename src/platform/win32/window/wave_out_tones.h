#pragma once

#include <windows.h>

// After windows.h, which it builds on.
#include <mmsystem.h>

#include <cstdint>
#include <list>
#include <vector>

namespace crewdesk {

// The tone generator: square waves written to the system's default wave output. The
// device is opened for a tone and closed again as soon as the last one queued has
// played, so that an idle program holds no device; the device signals wakeEvent()
// whenever a tone ends, and the window wakes for it and calls tonesEnded(). Without an
// output device every tone is skipped in silence; the program does not depend on
// hearing them.
class WaveOutTones {
  public:
    WaveOutTones();
    ~WaveOutTones();
    WaveOutTones(const WaveOutTones&) = delete;
    WaveOutTones& operator=(const WaveOutTones&) = delete;

    // Queues the tone after those still playing and returns at once.
    void playTone(double frequencyHz, double ticks);

    // The event to wait on while a device is open, or nullptr when none is.
    HANDLE wakeEvent() const { return device_ != nullptr ? event_ : nullptr; }

    // Frees the tones that have played; closes the device when none is left.
    void tonesEnded();

  private:
    struct Tone {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
    };

    bool open();
    void close();
    std::size_t queuedSamples() const;

    HANDLE event_ = nullptr;
    HWAVEOUT device_ = nullptr;
    std::list<Tone> tones_;  // queued, in order; a list, as the device holds their headers
};

}  // namespace crewdesk
