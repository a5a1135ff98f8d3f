#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "core/key.h"
#include "core/platform.h"

namespace crewdesk {

class LatencyLog;

// The keys a window has received and the program has not yet read, in the order they
// came, each with the performance count at which it was queued (for the timing log), and
// what each dropped file stands for. A drop is a Key::openRequest() among the keys; the
// request behind it is handed over once, after that key has been read.
class WindowKeyQueue {
  public:
    void pushKey(Key key, std::uint64_t queuedAt) { keys_.push_back({key, queuedAt}); }
    void pushDrop(std::optional<OpenRequest> request);

    bool empty() const { return keys_.empty(); }

    // The oldest key, or Key::none() when there is none; the log, when there is one,
    // learns when it was queued.
    Key take(LatencyLog* latency);
    // What the last open request taken stands for, once.
    std::optional<OpenRequest> takeOpenRequest();

  private:
    struct QueuedKey {
        Key key;
        std::uint64_t queuedAt = 0;
    };

    std::deque<QueuedKey> keys_;
    std::deque<std::optional<OpenRequest>> drops_;  // one for each Key::openRequest in keys_
    std::optional<OpenRequest> handedOutDrop_;      // the last one take handed out
};

}  // namespace crewdesk
