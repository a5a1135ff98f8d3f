#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "savefile/codec.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

// The recovery of a campaign's unsaved edits, as the program keeps it in the user's
// state folder: the edited records, and what the campaign's file held when they were
// made (as loaded or last saved), which tells whether the file was saved since.
struct RecoveryFile {
    std::string campaignPath;  // the campaign's full path (FileSystem::fullPathOf)
    FileContents madeOn;       // the campaign's file the edits were made on
    SaveImage records{};       // the edited records (encodeAllRecords)
    friend bool operator==(const RecoveryFile&, const RecoveryFile&) = default;
};

// The file's name for a campaign: a hash of its full path, which is held inside and
// checked on reading since a path can be longer than a name and two can share a hash.
std::string recoveryFileName(std::string_view campaignPath);

// The file's bytes: a header that names and versions it, the path, the campaign's bytes,
// the records, and a checksum of all of them.
std::vector<std::uint8_t> encodeRecoveryFile(const RecoveryFile& recovery);

enum class RecoveryRead : std::uint8_t {
    read,     // whole and of this version
    damaged,  // not whole: nothing to recover from it
    unknown,  // not a recovery of this program's version (a later one's), left as it is
};

// What the bytes hold, when they are a whole recovery file of this version.
RecoveryRead decodeRecoveryFile(std::span<const std::uint8_t> bytes, RecoveryFile& recovery);

}  // namespace crewdesk
