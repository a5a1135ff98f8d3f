// The platform hears the name of each file that loads, as found on disk, and of no
// name that failed to load.
#include <gtest/gtest.h>

#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

TEST(LoadedName, ThePlatformIsToldTheDiskNameOfEachLoadedFile) {
    struct Case {
        const char* keys;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {" DEMO", {}},
        {" DEMO{Enter}", {"DEMO.BSG"}},
        {" demo{Enter}", {"DEMO.BSG"}},
        {" camp1{Enter}", {"Camp1.bsg"}},
        {" NOSUCH{Enter}", {}},
        {" NOSUCH{Enter}Demo{Enter}", {"DEMO.BSG"}},
    };
    for (const Case& c : cases) {
        testing::ProgramHarness run;
        run.files.putFile("DEMO.BSG", testing::demoBytes());
        run.files.putFile("Camp1.bsg", testing::demoBytes());
        run.run(c.keys);
        EXPECT_EQ(run.platform.fileNamesShown(), c.shown) << c.keys;
    }
}

}  // namespace
}  // namespace crewdesk
