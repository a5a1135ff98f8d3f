/*
 * Checks the manual's text line by line, its lengths and a few known phrases, since the viewer
 * shows it in pages of fixed lines.
 */
#include "help/help_text.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

TEST(HelpTextTest, EveryLineHasItsLength) {
    for (std::size_t line = 0; line < helpLineCount; ++line) {
        const bool shortLine = line == 10 || line == 11 || line == 12 || line == 34;
        EXPECT_EQ(helpText[line].size(), shortLine ? 77u : 78u) << "line " << line;
    }
}

TEST(HelpTextTest, BackupLineNamesTheClosingBrace) {
    EXPECT_NE(helpText[34].find("becomes '}'."), std::string_view::npos);
}

// The history page's key has the manual's last page to itself.
TEST(HelpTextTest, TheLastPageDescribesTheHistoryKey) {
    // A page is six lines, so helpLineCount - 6 starts the last page and helpLineCount - 7 ends
    // the text before it.
    EXPECT_EQ(helpText[helpLineCount - 6].substr(0, 13), "History (F2):");
    EXPECT_NE(helpText[helpLineCount - 5].find("F2 on the roster"), std::string_view::npos);
    EXPECT_EQ(helpText[helpLineCount - 7].substr(0, 18), "its source code is")
        << "the manual before it as it was";
}

}  // namespace
}  // namespace crewdesk
