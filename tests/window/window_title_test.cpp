/*
 * Checks the window's title as UTF-8 bytes, with the file's name converted from code page 437.
 */
#include "platform/window/window_title.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

TEST(WindowTitle, NamesTheProgramAndTheLoadedFileInUtf8) {
    // A hex escape takes in every hex digit after it, so the character following one must not be
    // such a digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", "CREWDESK"},
        {"DEMO.BSG", "CREWDESK - DEMO.BSG"},
        {"camp}.bsg", "CREWDESK - camp}.bsg"},
        {"\x82T\x90.BSG", "CREWDESK - \xC3\xA9T\xC3\x89.BSG"},  // é and É
        {"\xB0.BSG", "CREWDESK - \xE2\x96\x91.BSG"},            // light shade
        {"\x18.BSG", "CREWDESK - \xE2\x86\x91.BSG"},            // code 24 is the up arrow
    };
    for (const auto& [diskName, title] : cases) {
        EXPECT_EQ(windowTitle(diskName), title) << diskName;
    }
}

}  // namespace
}  // namespace crewdesk
