#pragma once

#include <cstdint>
#include <string_view>

#include "core/file_fault.h"

namespace crewdesk {

// How a save ended. The first four put the new image under the campaign's name; the
// five "not saved" ones changed nothing on disk; cancelled is the user's no to the
// question about a campaign changed on disk; changedOnDisk changed nothing either: the
// campaign's name held something else than the save was to replace (another program
// wrote it meanwhile), which the user is to be asked about before a save goes on.
enum class SaveResult : std::uint8_t {
    saved,
    savedNotFlushed,        // the directory could not be flushed: a power cut may undo it
    savedBackupNotUpdated,  // the old campaign kept under the save's private name instead
    savedAccessNotCopied,   // the new file lacks some of the old one's access lists or attributes
    diskFull,
    readOnly,
    backupBlocked,
    inUse,  // another program holds the campaign or its backup open, barring the rename
    writeError,
    cancelled,
    changedOnDisk,
};

// Whether the new image is under the campaign's name.
bool isPlaced(SaveResult result);

// Why a save that failed on a file operation did not happen, from the operation's fault.
SaveResult saveFailureOf(FileFault fault);

// The message line after a save: empty for a save that went through or was called off
// (the line is wiped), else one of the 25-character texts.
std::string_view saveMessage(SaveResult result);

}  // namespace crewdesk
