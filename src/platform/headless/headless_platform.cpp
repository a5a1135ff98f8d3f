#include "platform/headless/headless_platform.h"

namespace crewdesk {

HeadlessPlatform::HeadlessPlatform(std::vector<Key> script)
    : script_(script.begin(), script.end()) {}

Key HeadlessPlatform::readKey(Screen& screen) {
    if (beforeEachKey_) {
        beforeEachKey_(screen);
    }
    while (script_.empty() && feed_) {
        const std::vector<Key> more = feed_();
        if (more.empty()) {
            feed_ = nullptr;
        }
        addKeys(more);
    }
    if (script_.empty()) {
        throw ScriptExhausted{};
    }
    const Key key = script_.front();
    script_.pop_front();
    return key;
}

void HeadlessPlatform::beep(double frequencyHz, double ticks) {
    tones_.push_back({frequencyHz, ticks});
}

void HeadlessPlatform::showFileName(const std::string& diskName) {
    fileNamesShown_.push_back(diskName);
}

void HeadlessPlatform::addKeys(const std::vector<Key>& keys) {
    script_.insert(script_.end(), keys.begin(), keys.end());
}

}  // namespace crewdesk
