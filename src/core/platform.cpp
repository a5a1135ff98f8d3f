/*
 * Reads keys with the page narrated first, since readKey may sleep until an event arrives.
 */
#include "core/platform.h"

namespace crewdesk {

Key readKeyAnnouncing(Platform& platform, Screen& page) {
    if (PageNarrator* narrator = platform.narrator()) {
        const std::string text = narrator->describeChange(page);
        if (!text.empty()) {
            platform.announce(text);
        }
    }
    return platform.readKey(page);
}

Key readKeyRefusingOpenRequests(Platform& platform, Screen& page) {
    const Key key = readKeyAnnouncing(platform, page);
    if (!key.isOpenRequest()) {
        return key;
    }
    // The request is taken though its file is not used, so that it does not stay pending.
    platform.takeOpenRequest();
    platform.beep(refusalToneHz, refusalToneTicks);
    return Key::none();
}

}  // namespace crewdesk
