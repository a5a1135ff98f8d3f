/*
 * Keeps keys and drops in two queues that advance in step: pushDrop adds to both, and take removes
 * a drop only along with its open-request key, holding it for takeOpenRequest.
 */
#include "platform/window/key_queue.h"

#include <utility>

#include "platform/window/latency_log.h"

namespace crewdesk {

void WindowKeyQueue::pushDrop(std::optional<OpenRequest> request) {
    drops_.push_back(std::move(request));
    keys_.push_back({Key::openRequest(), 0});
}

Key WindowKeyQueue::take(LatencyLog* latency) {
    if (keys_.empty()) {
        return Key::none();
    }
    const QueuedKey next = keys_.front();
    keys_.pop_front();
    if (next.key.isOpenRequest()) {
        // Needs a drop for this key, so open-request keys must enter through pushDrop, not
        // pushKey.
        handedOutDrop_ = std::move(drops_.front());
        drops_.pop_front();
    }
    if (latency != nullptr) {
        latency->keyHandedOut(next.queuedAt);
    }
    return next.key;
}

std::optional<OpenRequest> WindowKeyQueue::takeOpenRequest() {
    std::optional<OpenRequest> request = std::move(handedOutDrop_);
    // A moved-from optional still holds a value; without the reset a second call would return a
    // request again.
    handedOutDrop_.reset();
    return request;
}

}  // namespace crewdesk
