#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/window/square_wave.h"

namespace crewdesk {

namespace {

constexpr int sampleRate = 44100;
constexpr std::int16_t toneAmplitude = 6000;  // a square wave is loud; keep it modest

// A key held down in a full text field asks for a tone per repeat; beyond this much
// queued sound new tones are skipped, so the sound never trails far behind the keys.
constexpr Uint32 mostQueuedBytes = sampleRate * sizeof(std::int16_t) / 2;

// How long the device stays open after its last sound: the device's own buffers drain
// meanwhile, and tones in quick succession reuse it.
constexpr Uint64 quietMilliseconds = 2000;

}  // namespace

SdlAudio::~SdlAudio() {
    close();
}

bool SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        unavailable_ = true;
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = nullptr;  // fed with SDL_QueueAudio
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        close();
        unavailable_ = true;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudio::playTone(double frequencyHz, double ticks) {
    if (device_ == 0 && (unavailable_ || !open())) {
        return;
    }
    if (SDL_GetQueuedAudioSize(device_) > mostQueuedBytes) {
        return;
    }
    const std::vector<std::int16_t> samples =
        squareWave(frequencyHz, ticks, sampleRate, toneAmplitude);
    if (samples.empty()) {
        return;
    }
    // A tone that cannot be queued is a tone not heard, nothing more.
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    const Uint64 queuedMilliseconds =
        SDL_GetQueuedAudioSize(device_) * 1000ull / (sampleRate * sizeof(std::int16_t));
    closeAtMilliseconds_ = SDL_GetTicks64() + queuedMilliseconds + quietMilliseconds;
}

int SdlAudio::closeWhenQuiet() {
    if (device_ == 0) {
        return -1;
    }
    const Uint64 now = SDL_GetTicks64();
    if (now >= closeAtMilliseconds_ && SDL_GetQueuedAudioSize(device_) == 0) {
        close();
        return -1;
    }
    const Uint64 left = closeAtMilliseconds_ > now ? closeAtMilliseconds_ - now : 1;
    return static_cast<int>(std::min(left, quietMilliseconds));
}

}  // namespace crewdesk
