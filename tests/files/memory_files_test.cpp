#include "support/memory_files.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MemoryFiles, NoReplaceOperationsRefuseAnExistingName) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    files.putFile("B", Bytes{2});
    EXPECT_THROW(files.renameNoReplace("A", "B"), InternalError);
    EXPECT_THROW(files.linkNoReplace("A", "B"), InternalError);
    EXPECT_EQ(files.bytes("A"), Bytes{1});
    EXPECT_EQ(files.bytes("B"), Bytes{2});

    files.renameNoReplace("A", "C");
    EXPECT_FALSE(files.exists("A"));
    EXPECT_EQ(files.bytes("C"), Bytes{1});
    EXPECT_THROW(files.renameNoReplace("A", "D"), InternalError);
}

TEST(MemoryFiles, ExchangeSwapsNamesAndOpenHandlesFollowTheirFile) {
    MemoryFiles files;
    files.putFile("A", Bytes{1});
    files.putFile("B", Bytes{2, 2});
    const FileSystem::Handle a = files.open("A", false);
    ASSERT_TRUE(files.exchange("A", "B"));
    EXPECT_EQ(files.bytes("A"), (Bytes{2, 2}));
    EXPECT_EQ(files.bytes("B"), Bytes{1});
    EXPECT_EQ(files.length(a), 1);  // still the file first opened, now named B
    EXPECT_THROW(files.exchange("A", "missing"), InternalError);
    files.closeAll();
    EXPECT_THROW(files.length(a), FileOpenError);
}

}  // namespace
}  // namespace crewdesk
