/*
 * Builds the window's title, converting only the disk name, as the fixed part is plain ASCII.
 */
#include "platform/window/window_title.h"

#include "core/text_encoding.h"

namespace crewdesk {

std::string windowTitle(const std::string& diskName) {
    std::string title = "CREWDESK";
    if (diskName.empty()) {
        return title;
    }
    return title + " - " + utf8FromCp437(diskName);
}

}  // namespace crewdesk
