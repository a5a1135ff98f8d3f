// The front end hears of each save that put a new campaign in place, with the names of the
// campaign and its backup (a browser page offers both for download), and of no other.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/key_script.h"
#include "program/program.h"
#include "support/memory_files.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

using testing::ProgramHarness;
using Saved = HeadlessPlatform::SavedFiles;

}  // namespace

// GoogleTest finds this function by argument-dependent lookup when a comparison fails, so it has
// to sit in the namespace of HeadlessPlatform. Inside the unnamed namespace, closed above and
// reopened below, it would not be found.
void PrintTo(const HeadlessPlatform::SavedFiles& saved, std::ostream* out) {
    *out << '{' << saved.campaign << ", " << saved.backup << '}';
}

namespace {

// The leading blank passes the title. The edit makes the image to be saved differ from the one
// loaded, which the last test in this file relies on.
constexpr const char* edit = " DEMO{Enter}{Down}+";  // missions started, one up

TEST(SavedFiles, EachSaveInPlaceAndOnlySuchASaveNamesTheCampaignAndItsBackup) {
    struct Case {
        const char* what;
        const char* onDisk;  // the campaign's name in the directory
        std::string keys;
        std::function<void(ProgramHarness&)> before;  // on the directory, before F10
        std::vector<Saved> heard;
    };
    // A backup takes the campaign's name with the last letter before the dot replaced by '}':
    // DEMO.BSG gives DEM}.BSG, and demo.bsg gives dem}.bsg.
    const Saved demo{"DEMO.BSG", "DEM}.BSG"};
    const Case cases[] = {
        {"F10", "DEMO.BSG", "{F10}", nullptr, {demo}},
        {"F10 twice", "DEMO.BSG", "{F10}+{F10}", nullptr, {demo, demo}},
        {"Escape and yes", "DEMO.BSG", "{Esc}y", nullptr, {demo}},
        {"Escape and no", "DEMO.BSG", "{Esc}n", nullptr, {}},
        {"the name on disk, not the one typed",
         "demo.bsg",
         "{F10}",
         nullptr,
         {{"demo.bsg", "dem}.bsg"}}},
        {"the backup's name as the directory holds it",
         "DEMO.BSG",
         "{F10}",
         [](ProgramHarness& run) {
             run.files.putFile("dem}.bsg", testing::toBytes(testing::canaryImage()));
         },
         {{"DEMO.BSG", "dem}.bsg"}}},
        {"the backup's name a second name of the campaign's file",
         "DEMO.BSG",
         "{F10}",
         [](ProgramHarness& run) { run.files.linkNoReplace("DEMO.BSG", "DEM}.BSG"); },
         {demo}},
        {"gone since it was loaded: nothing backed up, an older backup not named",
         "DEMO.BSG",
         "{F10}y",
         [](ProgramHarness& run) {
             run.files.putFile("DEM}.BSG", testing::toBytes(testing::canaryImage()));
             run.files.erase("DEMO.BSG");
         },
         {{"DEMO.BSG", ""}}},
        {"a read-only campaign",
         "DEMO.BSG",
         "{F10}",
         [](ProgramHarness& run) { run.files.setMode("DEMO.BSG", 0444); },
         {}},
        {"a full disk",
         "DEMO.BSG",
         "{F10}",
         [](ProgramHarness& run) {
             run.faults.failEvery(FileOperation::write, FileFault::noSpace);
         },
         {}},
        {"changed on disk and no",
         "DEMO.BSG",
         "{F10}n",
         [](ProgramHarness& run) {
             // The canary image differs from the one loaded, so F10 asks before replacing it; the
             // n in the keys declines, and the list stays empty.
             run.files.putFile("DEMO.BSG", testing::toBytes(testing::canaryImage()));
         },
         {}},
        {"changed on disk and yes",
         "DEMO.BSG",
         "{F10}y",
         [](ProgramHarness& run) {
             run.files.putFile("DEMO.BSG", testing::toBytes(testing::canaryImage()));
         },
         {demo}},
        {"the old campaign kept aside, not under the backup's name",
         "DEMO.BSG",
         "{F10}",
         [](ProgramHarness& run) {
             // Once the names are swapped, the old campaign can take neither the backup's
             // name nor its own back.
             run.faults.setBeforeOperation([&run](FileOperation operation, int) {
                 // The hook runs before the operation, and the fault set here is for
                 // renameReplacing, so the exchange itself still goes through and puts the new
                 // campaign in place.
                 if (operation == FileOperation::exchange) {
                     run.faults.failEvery(FileOperation::renameReplacing, FileFault::ioError);
                 } else if (operation == FileOperation::renameReplacing) {
                     // Exchange may fail from here on because it has already done its work once;
                     // failing it from the start would prevent the swap this case needs.
                     run.faults.failEvery(FileOperation::exchange, FileFault::ioError);
                 }
             });
         },
         {{"DEMO.BSG", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh harness for each case keeps files, faults and heard saves from carrying over to
        // the next.
        ProgramHarness run;
        // The keys type DEMO in each case, whatever the letter case of the name stored here.
        run.files.putFile(c.onDisk, testing::demoBytes());
        std::vector<Saved> heardBeforeTheSave;
        // The edit's keys are played first, then the function runs, then the case's keys follow in
        // the same program, so the directory changes between loading and saving.
        run.run(edit, {{[&] {
                            heardBeforeTheSave = run.platform.savedFiles();
                            if (c.before) {
                                c.before(run);
                            }
                        },
                        c.keys}});
        EXPECT_TRUE(heardBeforeTheSave.empty()) << "loading is no save";
        // Whole lists are compared, so number and order count: F10 twice must give the pair twice.
        EXPECT_EQ(run.platform.savedFiles(), c.heard);
    }
}

// When the front end hears of the save the files are in place: it may copy them out then.
class CopyingPlatform : public HeadlessPlatform {
  public:
    CopyingPlatform(MemoryFiles& files, std::vector<Key> script)
        : HeadlessPlatform(std::move(script)), files_(files) {}
    // The copies are taken inside the call, so they show the directory at the moment of the news
    // and not at the end of the run.
    void fileSaved(const std::string& campaign, const std::string& backup) override {
        HeadlessPlatform::fileSaved(campaign, backup);
        copies.push_back({files_.bytes(campaign), files_.bytes(backup)});
    }
    std::vector<std::pair<testing::Bytes, testing::Bytes>> copies;

  private:
    // Held by reference: the directory must outlive the platform, which is why the test declares
    // it first.
    MemoryFiles& files_;
};

TEST(SavedFiles, WhenTheSaveIsHeardOfTheCampaignIsTheNewOneAndTheBackupTheOldOne) {
    MemoryFiles files;
    files.putFile("DEMO.BSG", testing::demoBytes());
    // The second + changes the campaign again, so the two saves write different bytes and can be
    // told apart.
    CopyingPlatform platform(files, parseKeyScript(std::string(edit) + "{F10}+{F10}"));
    Context ctx(platform, files);
    // The script ends while the program still waits for a key, so the exception is the expected
    // end of the run.
    EXPECT_THROW(runProgram(ctx), ScriptExhausted);
    ASSERT_EQ(platform.copies.size(), 2u);
    EXPECT_EQ(platform.copies[0].second, testing::demoBytes());
    EXPECT_NE(platform.copies[0].first, testing::demoBytes());
    // The second save's backup must be what the first save wrote, not the demo file loaded at the
    // start.
    EXPECT_EQ(platform.copies[1].second, platform.copies[0].first);
    // Equal bytes after the run mean that the campaign was already complete when the second save
    // was heard of.
    EXPECT_EQ(platform.copies[1].first, files.bytes("DEMO.BSG"));
    EXPECT_NE(platform.copies[1].first, platform.copies[0].first);
}

}  // namespace
}  // namespace crewdesk
