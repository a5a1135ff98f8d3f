/*
 * Forms a backup's name by changing only the last character before the extension, so a name that
 * has one keeps its length.
 */
#include "savefile/backup_name.h"

namespace crewdesk {

std::string backupStem(const std::string& stem) {
    if (stem.size() <= 1) {
        return stem == "}" ? "{" : "}";
    }
    const std::string kept = stem.substr(0, stem.size() - 1);
    return stem.back() == '}' ? kept + '{' : kept + '}';
}

std::string backupFileName(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return backupStem(fileName);
    }
    // ".bsg" has an empty stem and gives "}.bsg".
    return backupStem(fileName.substr(0, dot)) + fileName.substr(dot);
}

}  // namespace crewdesk
