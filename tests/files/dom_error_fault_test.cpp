// The browser's files layer's reading of the File System Access API's DOMException names,
// down to the message line a save that failed with each shows.
#include "platform/web/dom_error_fault.h"

#include <gtest/gtest.h>

#include <string_view>

#include "core/messages.h"
#include "savefile/save_outcome.h"

namespace crewdesk {
namespace {

TEST(DomErrorFault, EachNameHasItsReasonAndTheDesktopsMessage) {
    struct Case {
        std::string_view name;
        FileFault fault;
        std::string_view message;
    };
    // Several faults end in the same write error message, so the fault column is what tells those
    // rows apart. The last two rows hold the fallback: names are matched by exact case, and an
    // empty or unlisted name gives other.
    const Case cases[] = {
        {"QuotaExceededError", FileFault::noSpace, messages::notSavedDiskFull},
        {"NotAllowedError", FileFault::noPermission, messages::notSavedReadOnly},
        {"SecurityError", FileFault::noPermission, messages::notSavedReadOnly},
        {"TypeMismatchError", FileFault::notPlainFile, messages::notSavedBackupBlocked},
        {"InvalidModificationError", FileFault::notPlainFile, messages::notSavedBackupBlocked},
        {"NotFoundError", FileFault::notFound, messages::notSavedWriteError},
        {"NoModificationAllowedError", FileFault::inUse, messages::notSavedInUse},
        {"InvalidStateError", FileFault::ioError, messages::notSavedWriteError},
        {"NotReadableError", FileFault::ioError, messages::notSavedWriteError},
        {"TypeError", FileFault::nameRefused, messages::notSavedWriteError},
        {"AbortError", FileFault::other, messages::notSavedWriteError},
        {"quotaexceedederror", FileFault::other, messages::notSavedWriteError},
        {"", FileFault::other, messages::notSavedWriteError},
    };
    for (const Case& c : cases) {
        // The fault is checked by itself first, so that a failure shows whether the reading of the
        // name or the later choice of message went wrong.
        EXPECT_EQ(faultOfDomError(c.name), c.fault) << c.name;
        // Takes the path from fault to save failure to message, so a change in either later step
        // also fails here. The name is printed to identify the row.
        EXPECT_EQ(saveMessage(saveFailureOf(faultOfDomError(c.name))), c.message) << c.name;
    }
}

}  // namespace
}  // namespace crewdesk
