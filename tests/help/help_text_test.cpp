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

}  // namespace
}  // namespace crewdesk
