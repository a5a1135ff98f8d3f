#include "platform/win32/window/wave_out_tones.h"

#include "platform/window/square_wave.h"

namespace crewdesk {

namespace {

constexpr int sampleRate = 44100;
constexpr std::int16_t toneAmplitude = 6000;  // a square wave is loud; keep it modest

// A key held down in a full text field asks for a tone per repeat; beyond this much
// queued sound new tones are skipped, so the sound never trails far behind the keys.
constexpr std::size_t mostQueuedSamples = sampleRate / 2;

}  // namespace

WaveOutTones::WaveOutTones() : event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

WaveOutTones::~WaveOutTones() {
    close();
    if (event_ != nullptr) {
        CloseHandle(event_);
    }
}

bool WaveOutTones::open() {
    if (event_ == nullptr || waveOutGetNumDevs() == 0) {
        return false;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = sampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = sizeof(std::int16_t);
    format.nAvgBytesPerSec = sampleRate * sizeof(std::int16_t);
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        return false;
    }
    device_ = device;
    return true;
}

void WaveOutTones::close() {
    if (device_ == nullptr) {
        return;
    }
    // Tones still queued are cut short: their headers come back done.
    waveOutReset(device_);
    for (Tone& tone : tones_) {
        waveOutUnprepareHeader(device_, &tone.header, sizeof(WAVEHDR));
    }
    tones_.clear();
    waveOutClose(device_);
    device_ = nullptr;
}

std::size_t WaveOutTones::queuedSamples() const {
    std::size_t samples = 0;
    for (const Tone& tone : tones_) {
        samples += tone.samples.size();
    }
    return samples;
}

void WaveOutTones::playTone(double frequencyHz, double ticks) {
    if (device_ == nullptr && !open()) {
        return;
    }
    if (queuedSamples() > mostQueuedSamples) {
        return;
    }
    Tone& tone = tones_.emplace_back();
    tone.samples = squareWave(frequencyHz, ticks, sampleRate, toneAmplitude);
    tone.header.lpData = reinterpret_cast<LPSTR>(tone.samples.data());
    tone.header.dwBufferLength = static_cast<DWORD>(tone.samples.size() * sizeof(std::int16_t));
    // A tone that cannot be queued is a tone not heard, nothing more.
    if (tone.samples.empty() ||
        waveOutPrepareHeader(device_, &tone.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        tones_.pop_back();
    } else if (waveOutWrite(device_, &tone.header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        waveOutUnprepareHeader(device_, &tone.header, sizeof(WAVEHDR));
        tones_.pop_back();
    }
    if (tones_.empty()) {
        close();
    }
}

void WaveOutTones::tonesEnded() {
    if (device_ == nullptr) {
        return;
    }
    while (!tones_.empty() && (tones_.front().header.dwFlags & WHDR_DONE) != 0) {
        waveOutUnprepareHeader(device_, &tones_.front().header, sizeof(WAVEHDR));
        tones_.pop_front();
    }
    if (tones_.empty()) {
        close();
    }
}

}  // namespace crewdesk
