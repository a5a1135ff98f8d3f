// keyMaySave against the program itself: every key, pressed where a save can follow (an
// edit unsaved, the save question, the question about a campaign changed on disk), saves
// only if keyMaySave says it may, and every key it names saves in one of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "program/key_loop.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;

constexpr const char* edit = " DEMO{Enter}{Down}+";  // missions started, one up

std::vector<Key> everyKey() {
    std::vector<Key> keys;
    for (int code = 1; code <= 255; ++code) {
        keys.push_back(Key::character(static_cast<std::uint8_t>(code)));
    }
    for (int scan = 1; scan <= 255; ++scan) {
        keys.push_back(Key::extended(static_cast<std::uint8_t>(scan)));
    }
    keys.push_back(Key::closeRequest());
    return keys;
}

std::string scriptOf(Key key) {
    if (key.isCloseRequest()) {
        return "{Close}";
    }
    return (key.kind == Key::Kind::character ? "{Char:" : "{Scan:") + std::to_string(key.code) +
           "}";
}

bool savesAfterAnEdit(Key key) {
    ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.run(edit + scriptOf(key));
    return run.files.exists("DEM}.BSG");
}

bool savesAtTheSaveQuestion(Key key) {
    ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    run.run(std::string(edit) + "{Esc}" + scriptOf(key));
    return run.files.exists("DEM}.BSG");
}

bool savesOverACampaignChangedOnDisk(Key key) {
    ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    const testing::Bytes newer = testing::toBytes(testing::canaryImage());
    run.run(edit, {{[&] { run.files.putFile("DEMO.BSG", newer); }, "{F10}" + scriptOf(key)}});
    return run.files.bytes("DEMO.BSG") != newer;
}

TEST(SaveKeys, TheKeysThatMaySaveAreTheKeysThatSave) {
    const auto name = [](Key key) { return scriptOf(key); };
    std::set<std::string> maySave;
    std::set<std::string> saved;
    for (const Key key : everyKey()) {
        if (keyMaySave(key)) {
            maySave.insert(name(key));
        }
        if (savesAfterAnEdit(key) || savesAtTheSaveQuestion(key) ||
            savesOverACampaignChangedOnDisk(key)) {
            saved.insert(name(key));
        }
    }
    EXPECT_EQ(maySave, saved);
    EXPECT_EQ(saved, (std::set<std::string>{"{Scan:68}", "{Char:121}", "{Char:89}"}))
        << "F10, y and Y";
    EXPECT_FALSE(keyMaySave(Key::openRequest()));
    EXPECT_FALSE(keyMaySave(Key::none()));
}

}  // namespace
}  // namespace crewdesk
