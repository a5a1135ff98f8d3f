#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crewdesk {

// The environment variable that turns the window's timing log on (any non-empty value).
inline constexpr const char* latencyLogVariable = "CREWDESK_LATENCY_LOG";

// Key-to-screen timing for the benchmarks, in performance-counter units. A key's time
// runs from the moment SDL queued its event (an event watch reads the counter then, the
// moment the event's millisecond timestamp is taken) to the return of the
// SDL_RenderPresent that follows once the program has asked for the next key, so that
// the key's effect is drawn. A key after which there is nothing new to present changed
// nothing on screen and has no time. Also notes when the first frame was presented.
class LatencyLog {
  public:
    LatencyLog(std::uint64_t countsPerSecond, std::uint64_t startedAt);

    // The program asks for a key: the key handed out before has been acted on.
    void keyAsked();
    // A key queued at the given count goes to the program.
    void keyHandedOut(std::uint64_t queuedAt);
    // A present ended at the given count, or there was nothing to present.
    void presented(std::uint64_t endedAt);
    void nothingPresented();

    // Milliseconds from the window's start to its first present; negative until then.
    double firstPresentMilliseconds() const;
    // Times of the keys shown so far, in counts, and how many keys changed nothing.
    const std::vector<std::uint64_t>& latencies() const { return latencies_; }
    int unchangedKeys() const { return unchangedKeys_; }
    // The summary printed at exit: how many keys, p50, p99 and the slowest.
    std::string summary() const;
    // The report of the first present, with the wall clock's time then (microseconds
    // since the epoch), so that a script can count from the process's own start.
    std::string firstPresentReport(std::int64_t microsecondsSinceEpoch) const;

  private:
    double milliseconds(std::uint64_t counts) const;

    std::uint64_t countsPerSecond_ = 1;
    std::uint64_t startedAt_ = 0;
    std::uint64_t firstPresentAt_ = 0;
    bool havePendingKey_ = false;
    std::uint64_t pendingKeyQueuedAt_ = 0;
    std::vector<std::uint64_t> awaitingPresent_;  // queue times of keys acted on, not shown
    std::vector<std::uint64_t> latencies_;
    int unchangedKeys_ = 0;
};

// The value at fraction q (0..1) of the sorted samples by the nearest-rank rule; 0 for
// no samples.
std::uint64_t nearestRank(std::vector<std::uint64_t> samples, double q);

}  // namespace crewdesk
