/*
 * Plays a run without a window: keys come from a queue, and what the program sends out is recorded
 * in lists to be read afterwards. Dropped files wait in a second queue that moves in step with the
 * open requests among the keys, so a drop is fetched by reading its key first and taking the
 * request after.
 */
#include "platform/headless/headless_platform.h"

#include <sstream>

namespace crewdesk {

HeadlessPlatform::HeadlessPlatform(std::vector<Key> script) {
    addKeys(script);
}

Key HeadlessPlatform::readKey(Screen& screen) {
    // Runs before the script is checked, so it also sees the state after the last key, just before
    // ScriptExhausted.
    if (beforeEachKey_) {
        beforeEachKey_(screen);
    }
    while (script_.empty() && feed_) {
        const std::vector<Key> more = feed_();
        if (more.empty()) {
            // An empty answer ends the input for good: the feed is let go, which also ends this
            // loop.
            feed_ = nullptr;
        }
        addKeys(more);
    }
    if (script_.empty()) {
        throw ScriptExhausted{};
    }
    const Key key = script_.front();
    script_.pop_front();
    if (key.isOpenRequest()) {
        // The front drop belongs to this key because both queues are filled in the same order. An
        // earlier request not yet taken is replaced.
        handedOut_ = std::move(drops_.front());
        drops_.pop_front();
    }
    return key;
}

std::optional<OpenRequest> HeadlessPlatform::takeOpenRequest() {
    std::optional<OpenRequest> request = std::move(handedOut_);
    // A moved-from optional still holds a value, so without the reset a second call would return a
    // hollow request.
    handedOut_.reset();
    return request;
}

void HeadlessPlatform::beep(double frequencyHz, double ticks) {
    tones_.push_back({frequencyHz, ticks});
    std::ostringstream line;
    line << "beep " << frequencyHz << ' ' << ticks;
    eventLines_.push_back(line.str());
}

void HeadlessPlatform::setTitle(const std::string& title) {
    titles_.push_back(title);
    eventLines_.push_back("title " + title);
}

void HeadlessPlatform::fileSaved(const std::string& campaign, const std::string& backup) {
    savedFiles_.push_back({campaign, backup});
}

void HeadlessPlatform::announce(const std::string& text) {
    announcements_.push_back(text);
}

WallTime HeadlessPlatform::wallClock() {
    const WallTime now = clock_;
    ++clock_.secondsSinceEpoch;
    return now;
}

void HeadlessPlatform::addKeys(const std::vector<Key>& keys) {
    for (const Key key : keys) {
        // A script's open request without a file stands for a drop no prompt can take.
        if (key.isOpenRequest()) {
            // Keeps one entry in drops_ for each open request, which readKey relies on when it
            // takes the front.
            drops_.emplace_back();
        }
        script_.push_back(key);
    }
}

void HeadlessPlatform::addDrop(std::optional<OpenRequest> request) {
    script_.push_back(Key::openRequest());
    drops_.push_back(std::move(request));
}

}  // namespace crewdesk
