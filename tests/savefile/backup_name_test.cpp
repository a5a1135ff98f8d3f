/*
 * Checks how a backup's name comes from the campaign's own. The last character of the stem becomes
 * }, or { where it already is }, so the two names always differ.
 */
#include "savefile/backup_name.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

TEST(BackupName, ReplacesTheLastCharacter) {
    // An empty stem has nothing to replace and gives } alone, while "12345678" keeps its length of
    // eight.
    const std::pair<const char*, const char*> cases[] = {
        {"CAMP1", "CAMP}"},
        {"CAMP}", "CAMP{"},
        {"CAMP{", "CAMP}"},
        {"A", "}"},
        {"}", "{"},
        {"{", "}"},
        {"", "}"},
        {"AB", "A}"},
        {"}}", "}{"},
        {"12345678", "1234567}"},
        // UTF-8's characters whole, code page 437's bytes one each.
        {"NI\xC3\x91", "NI}"},
        {"caf\xC3\xA9", "caf}"},
        {"NI\xA5", "NI}"},
        {"\xC3\xA9", "}"},
        {"\xC3\xA9}", "\xC3\xA9{"},
        {"NI\xC3\x91O", "NI\xC3\x91}"},
    };
    for (const auto& [stem, backup] : cases) {
        EXPECT_EQ(backupStem(stem), backup) << '"' << stem << '"';
    }
}

TEST(BackupName, KeepsTheExtensionAsFoundOnDisk) {
    // The stem ends at the last dot: A.b.BSG has the stem A.b, whose b is replaced, and .BSG has
    // an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"CAMP1.BSG", "CAMP}.BSG"},
        {"camp1.bsg", "camp}.bsg"},
        {"A.b.BSG", "A.}.BSG"},
        {"}.Bsg", "{.Bsg"},
        {".BSG", "}.BSG"},
        {"caf\xC3\xA9.BSG", "caf}.BSG"},
        {"NI\xA5O.BSG", "NI\xA5}.BSG"},
    };
    for (const auto& [name, backup] : cases) {
        EXPECT_EQ(backupFileName(name), backup) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace crewdesk
