// What a save that failed tells the user, by the reason of the failing operation, and the
// texts of the message line.
#include "savefile/save_outcome.h"

#include <gtest/gtest.h>

#include <string>

namespace crewdesk {
namespace {

// Thirteen faults fold into five results. A fault without a more telling reason counts as a write
// error, and a new fault needs a row here to be covered.
TEST(SaveOutcome, EveryFaultHasOneOfTheFiveReasons) {
    struct Case {
        FileFault fault;
        SaveResult result;
    };
    const Case cases[] = {
        {FileFault::noSpace, SaveResult::diskFull},
        {FileFault::readOnlyMedium, SaveResult::readOnly},
        {FileFault::noPermission, SaveResult::readOnly},
        {FileFault::notPlainFile, SaveResult::backupBlocked},
        {FileFault::ambiguousName, SaveResult::backupBlocked},
        {FileFault::ioError, SaveResult::writeError},
        {FileFault::notFound, SaveResult::writeError},
        {FileFault::exists, SaveResult::writeError},
        {FileFault::nameRefused, SaveResult::writeError},
        {FileFault::notOpen, SaveResult::writeError},
        {FileFault::inUse, SaveResult::inUse},
        {FileFault::unsupported, SaveResult::writeError},
        {FileFault::other, SaveResult::writeError},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saveFailureOf(c.fault), c.result) << static_cast<int>(c.fault);
        // A failure must not fall among the results that mean the new image is in place, or
        // callers would take an unsaved campaign for a saved one.
        EXPECT_FALSE(isPlaced(saveFailureOf(c.fault)));
    }
}

// The fixed width lets a message cover the whole line, so nothing of a longer earlier one shows
// behind it. "Not saved: disk full" has 20 characters and is padded with 5 spaces.
TEST(SaveOutcome, EachResultHasItsMessageOfTwentyFiveCells) {
    struct Case {
        SaveResult result;
        bool placed;
        const char* message;  // empty: the line is wiped
    };
    // The full save is as silent as the two refusals at the end; the placed column is what tells
    // them apart. The three partial successes say "Saved", because the new image is in place
    // although a later step was not done.
    const Case cases[] = {
        {SaveResult::saved, true, ""},
        {SaveResult::savedNotFlushed, true, "Saved; disk not flushed  "},
        {SaveResult::savedBackupNotUpdated, true, "Saved; backup not updated"},
        {SaveResult::savedAccessNotCopied, true, "Saved; access not copied "},
        {SaveResult::diskFull, false, "Not saved: disk full     "},
        {SaveResult::readOnly, false, "Not saved: read-only     "},
        {SaveResult::backupBlocked, false, "Not saved: backup blocked"},
        {SaveResult::inUse, false, "Not saved: file in use   "},
        {SaveResult::writeError, false, "Not saved: write error   "},
        {SaveResult::cancelled, false, ""},
        {SaveResult::changedOnDisk, false, ""},
    };
    for (const Case& c : cases) {
        const std::string message(saveMessage(c.result));
        EXPECT_EQ(message, c.message) << static_cast<int>(c.result);
        EXPECT_TRUE(message.empty() || message.size() == 25) << message;
        EXPECT_EQ(isPlaced(c.result), c.placed) << static_cast<int>(c.result);
    }
}

}  // namespace
}  // namespace crewdesk
