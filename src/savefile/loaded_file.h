#pragma once

#include <string>

#include "core/files.h"

namespace crewdesk {

// The save file loaded last. Its handle stays open while the campaign is edited: each save
// copies from it the bytes the records do not decode. The name is the one found on disk,
// from which the backup name is formed; it stays when an error closes the file.
struct LoadedFile {
    FileSystem::Handle handle = -1;  // -1 while closed
    std::string diskName;
};

}  // namespace crewdesk
