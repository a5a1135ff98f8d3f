/*
 * Forms a backup's name by swapping the stem's last character for a brace and putting the
 * extension back.
 */
#include "savefile/backup_name.h"

#include "core/text_encoding.h"

namespace crewdesk {

std::string backupStem(const std::string& stem) {
    const std::size_t last = lastCharacterStart(stem);
    const std::string kept = stem.substr(0, last);
    return stem.substr(last) == "}" ? kept + '{' : kept + '}';
}

std::string backupFileName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return backupStem(fileName);
    }
    // The dot goes with the extension, so "camp}.bsg" gives "camp{.bsg".
    return backupStem(fileName.substr(0, dot)) + fileName.substr(dot);
}

}  // namespace crewdesk
