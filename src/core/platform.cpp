/*
 * Filters open requests out of readKey for callers without a file prompt; other keys pass through
 * unchanged.
 */
#include "core/platform.h"

namespace crewdesk {

Key readKeyRefusingOpenRequests(Platform& platform, Screen& page) {
    const Key key = platform.readKey(page);
    if (!key.isOpenRequest()) {
        return key;
    }
    platform.takeOpenRequest();
    platform.beep(refusalToneHz, refusalToneTicks);
    return Key::none();
}

}  // namespace crewdesk
