/*
 * Follows each key through stages: pending once handed out, awaiting a present once the program
 * asks for another key, then either timed by presented or counted by nothingPresented. The result
 * depends on that order of calls, since a key still pending is not touched by a present. Times
 * stay in counter units until the reports convert them.
 */
#include "platform/window/latency_log.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace crewdesk {

// A rate of 0 is raised to 1 so that milliseconds never divides by zero.
LatencyLog::LatencyLog(std::uint64_t countsPerSecond, std::uint64_t startedAt)
    : countsPerSecond_(std::max<std::uint64_t>(countsPerSecond, 1)), startedAt_(startedAt) {}

void LatencyLog::keyAsked() {
    // The flag keeps a repeated ask, with no key handed out in between, from entering the same key
    // twice.
    if (havePendingKey_) {
        awaitingPresent_.push_back(pendingKeyQueuedAt_);
        havePendingKey_ = false;
    }
}

void LatencyLog::keyHandedOut(std::uint64_t queuedAt) {
    havePendingKey_ = true;
    pendingKeyQueuedAt_ = queuedAt;
}

void LatencyLog::presented(std::uint64_t endedAt) {
    // Zero means that nothing has been presented yet, so later presents leave the first time
    // alone.
    if (firstPresentAt_ == 0) {
        firstPresentAt_ = endedAt;
    }
    for (const std::uint64_t queuedAt : awaitingPresent_) {
        // The counts are unsigned: an end before the queue time would wrap to a huge latency, so
        // it is recorded as 0.
        latencies_.push_back(endedAt > queuedAt ? endedAt - queuedAt : 0);
    }
    awaitingPresent_.clear();
}

void LatencyLog::nothingPresented() {
    unchangedKeys_ += static_cast<int>(awaitingPresent_.size());
    awaitingPresent_.clear();
}

double LatencyLog::firstPresentMilliseconds() const {
    return firstPresentAt_ == 0 ? -1.0 : milliseconds(firstPresentAt_ - startedAt_);
}

std::string LatencyLog::summary() const {
    const std::uint64_t slowest =
        latencies_.empty() ? 0 : *std::max_element(latencies_.begin(), latencies_.end());
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << "key to present: " << latencies_.size()
         << " keys, p50 " << milliseconds(nearestRank(latencies_, 0.50)) << " ms, p99 "
         << milliseconds(nearestRank(latencies_, 0.99)) << " ms, max " << milliseconds(slowest)
         << " ms (" << unchangedKeys_ << " keys changed nothing)";
    return text.str();
}

std::string LatencyLog::firstPresentReport(std::int64_t microsecondsSinceEpoch) const {
    std::ostringstream text;
    // The fraction is padded to six digits: 5000042 microseconds print as 5.000042, not 5.42.
    text << std::fixed << std::setprecision(3) << "first frame presented "
         << firstPresentMilliseconds() << " ms after the window began to open, at "
         << microsecondsSinceEpoch / 1000000 << '.' << std::setw(6) << std::setfill('0')
         << microsecondsSinceEpoch % 1000000 << " s since the epoch";
    return text.str();
}

double LatencyLog::milliseconds(std::uint64_t counts) const {
    return static_cast<double>(counts) * 1000.0 / static_cast<double>(countsPerSecond_);
}

// Takes its own copy of the samples because nth_element reorders them.
std::uint64_t nearestRank(std::vector<std::uint64_t> samples, double q) {
    if (samples.empty()) {
        return 0;
    }
    // Ten samples at q 0.5 give rank 5, index 4; three at 0.99 give 2.97, rounded up to rank 3,
    // index 2. Clamping q keeps the index inside the samples, and rank 0, from q 0, uses the
    // smallest.
    const auto rank = static_cast<std::size_t>(
        std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(samples.size())));
    const std::size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                     samples.end());
    return samples[index];
}

}  // namespace crewdesk
