// The window's title: the program, the loaded file's name as found on disk, and the mark
// of edits not saved, which is a comparison with what was last loaded or saved, not a
// flag: an edit undone by hand takes it away, a save does, a failed save does not.
#include "program/window_title.h"

#include <gtest/gtest.h>

#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

TEST(WindowTitle, NamesTheProgramTheLoadedFileInUtf8AndTheUnsavedEdits) {
    struct Case {
        std::string diskName;
        bool unsaved;
        std::string title;
    };
    const Case cases[] = {
        {"", false, "CREWDESK"},
        {"", true, "CREWDESK"},  // no file, nothing to save
        {"DEMO.BSG", false, "CREWDESK - DEMO.BSG"},
        {"DEMO.BSG", true, "CREWDESK - DEMO.BSG *"},
        {"camp}.bsg", false, "CREWDESK - camp}.bsg"},
        {"\x82T\x90.BSG", false, "CREWDESK - \xC3\xA9T\xC3\x89.BSG"},  // é and É in code page 437
        {"\xB0.BSG", true, "CREWDESK - \xE2\x96\x91.BSG *"},           // light shade
        {"\x18.BSG", false, "CREWDESK - \xE2\x86\x91.BSG"},            // code 24: up arrow
        {"caf\xC3\xA9.BSG", false, "CREWDESK - caf\xC3\xA9.BSG"},      // a UTF-8 disk's é
        {"NI\xC3\x91O.BSG", true, "CREWDESK - NI\xC3\x91O.BSG *"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowTitle(c.diskName, c.unsaved), c.title) << c.diskName << ' ' << c.unsaved;
    }
}

TEST(WindowTitle, ThePlatformIsToldEachChangeOfTheTitleAndNoOther) {
    struct Case {
        const char* keys;
        std::vector<std::string> titles;
    };
    const std::string demo = "CREWDESK - DEMO.BSG";
    const std::string edited = demo + " *";
    // From the player's name: Right goes to the plane's status, Down twice to the date.
    const Case cases[] = {
        {" DEMO", {}},
        {" NOSUCH{Enter}", {}},
        {" DEMO{Enter}", {demo}},
        {" demo{Enter}{Down}{Down}", {demo}},
        {" camp1{Enter}", {"CREWDESK - Camp1.bsg"}},
        {" NOSUCH{Enter}Demo{Enter}", {demo}},
        {" DEMO{Enter}{Right}+", {demo, edited}},
        {" DEMO{Enter}{Right}++", {demo, edited}},
        {" DEMO{Enter}{Right}+-", {demo, edited, demo}},
        {" DEMO{Enter}{Right}+{F10}", {demo, edited, demo}},
        {" DEMO{Enter}{Right}+{F10}{Down}+", {demo, edited, demo, edited}},
        {" DEMO{Enter}{F10}", {demo}},
        {" DEMO{Enter}P", {demo}},
        {" DEMO{Enter}{Right}+{F1}{Esc}", {demo, edited}},
        // A name typed over the player's name is an edit, the same name typed is none.
        {" DEMO{Enter}+Kate{Enter}", {demo, edited}},
        {" DEMO{Enter}+Ray Whitmore{Enter}", {demo}},
    };
    for (const Case& c : cases) {
        testing::ProgramHarness run;
        run.files.putFile("DEMO.BSG", testing::demoBytes());
        run.files.putFile("Camp1.bsg", testing::demoBytes());
        run.run(c.keys);
        EXPECT_EQ(run.platform.titles(), c.titles) << c.keys;
    }
}

// The mark goes with a save that put the new image in place, also one that could not
// flush the directory after, and stays after one that did not; a later save, once the
// disk is mended, takes it away.
TEST(WindowTitle, OnlyASaveThatPutTheImageInPlaceTakesTheMarkAway) {
    struct Case {
        const char* what;
        FileOperation failing;
        FileFault fault;
        bool mendBeforeNextKey;
        const char* keys;
        bool marked;
    };
    const Case cases[] = {
        {"a full disk", FileOperation::write, FileFault::noSpace, false, "{F10}", true},
        {"a failing disk", FileOperation::flush, FileFault::ioError, false, "{F10}", true},
        {"names not flushed", FileOperation::flushDirectory, FileFault::ioError, false, "{F10}",
         false},
        {"a full disk, then mended", FileOperation::write, FileFault::noSpace, true,
         "{F10}{Down}{F10}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ProgramHarness run;
        run.files.putFile("DEMO.BSG", testing::demoBytes());
        run.faults.failEvery(c.failing, c.fault);
        if (c.mendBeforeNextKey) {
            run.platform.setBeforeEachKey([&run](Screen&) {
                if (run.messageLine().rfind("Not saved", 0) == 0) {
                    run.faults.clearFailures();
                }
            });
        }
        run.run(std::string(" DEMO{Enter}{Right}+") + c.keys);
        ASSERT_FALSE(run.platform.titles().empty());
        EXPECT_EQ(run.platform.titles().back(),
                  std::string("CREWDESK - DEMO.BSG") + (c.marked ? " *" : ""))
            << run.messageLine();
    }
}

}  // namespace
}  // namespace crewdesk
