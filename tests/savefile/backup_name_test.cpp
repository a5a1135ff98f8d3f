/*
 * Table tests for the name of a campaign's backup: the last character of the stem becomes }, or {
 * where it already is }, and an empty stem gives } alone.
 */
#include "savefile/backup_name.h"

#include <gtest/gtest.h>

namespace crewdesk {
namespace {

TEST(BackupName, ReplacesTheLastCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"CAMP1", "CAMP}"}, {"CAMP}", "CAMP{"},
        {"CAMP{", "CAMP}"}, {"A", "}"},
        {"}", "{"},         {"{", "}"},
        {"", "}"},          {"AB", "A}"},
        {"}}", "}{"},       {"12345678", "1234567}"},
    };
    for (const auto& [stem, backup] : cases) {
        EXPECT_EQ(backupStem(stem), backup) << '"' << stem << '"';
    }
}

// The last dot alone splits off the extension, so A.b.BSG has the stem A.b and becomes A.}.BSG.
TEST(BackupName, KeepsTheExtensionAsFoundOnDisk) {
    const std::pair<const char*, const char*> cases[] = {
        {"CAMP1.BSG", "CAMP}.BSG"}, {"camp1.bsg", "camp}.bsg"}, {"A.b.BSG", "A.}.BSG"},
        {"}.Bsg", "{.Bsg"},         {".BSG", "}.BSG"},
    };
    for (const auto& [name, backup] : cases) {
        EXPECT_EQ(backupFileName(name), backup) << '"' << name << '"';
    }
}

}  // namespace
}  // namespace crewdesk
