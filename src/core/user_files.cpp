/*
 * Decides from the text of a name alone whether it may be one of the program's own files, without
 * looking at any disk.
 */
#include "core/user_files.h"

#include <algorithm>

#include "core/file_name.h"

namespace crewdesk {

bool isUserFileName(std::string_view name) {
    constexpr std::size_t longest = 64;
    constexpr std::string_view campaignExtension = ".BSG";
    if (name.empty() || name.size() > longest || name.front() == '.') {
        return false;
    }
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
    // The length is compared first, since the subtraction would wrap for a name shorter than the
    // extension; "a.bsg" is refused.
    return plain && !(name.size() >= campaignExtension.size() &&
                      equalIgnoringAsciiCase(name.substr(name.size() - campaignExtension.size()),
                                             campaignExtension));
}

}  // namespace crewdesk
