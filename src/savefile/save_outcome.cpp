/*
 * Sorts the faults of file operations into save results, and save results into the text for the
 * message line. Both are plain mappings without state.
 */
#include "savefile/save_outcome.h"

#include "core/messages.h"

namespace crewdesk {

// A result not listed here counts as not placed, so a new one that does put the image in place
// must be added.
bool isPlaced(SaveResult result) {
    return result == SaveResult::saved || result == SaveResult::savedNotFlushed ||
           result == SaveResult::savedBackupNotUpdated ||
           result == SaveResult::savedAccessNotCopied;
}

SaveResult saveFailureOf(FileFault fault) {
    switch (fault) {
        case FileFault::noSpace:
            return SaveResult::diskFull;
        case FileFault::readOnlyMedium:
        case FileFault::noPermission:
            return SaveResult::readOnly;
        case FileFault::notPlainFile:
        case FileFault::ambiguousName:
            return SaveResult::backupBlocked;
        case FileFault::inUse:
            return SaveResult::inUse;
        // A fault without a case of its own ends here, so a new one gets the general write error.
        default:
            return SaveResult::writeError;
    }
}

std::string_view saveMessage(SaveResult result) {
    switch (result) {
        case SaveResult::savedNotFlushed:
            return messages::savedNotFlushed;
        case SaveResult::savedBackupNotUpdated:
            return messages::savedBackupNotUpdated;
        case SaveResult::savedAccessNotCopied:
            return messages::savedAccessNotCopied;
        case SaveResult::diskFull:
            return messages::notSavedDiskFull;
        case SaveResult::readOnly:
            return messages::notSavedReadOnly;
        case SaveResult::backupBlocked:
            return messages::notSavedBackupBlocked;
        case SaveResult::inUse:
            return messages::notSavedInUse;
        case SaveResult::writeError:
            return messages::notSavedWriteError;
        // An empty text alone does not prove a save: these three share it, and isPlaced tells them
        // apart.
        case SaveResult::saved:
        case SaveResult::cancelled:
        case SaveResult::changedOnDisk:  // asked about, never shown as a result
            break;
    }
    return {};
}

}  // namespace crewdesk
