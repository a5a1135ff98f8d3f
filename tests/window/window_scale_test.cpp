/*
 * Checks that the scale is the smaller of the whole multiples of 640 across and 480 down, but at
 * least 1: 3840x2160 fits 6 and 4, giving 4.
 */
#include <gtest/gtest.h>

#include "platform/window/page_pixels.h"

namespace crewdesk {
namespace {

TEST(WindowScale, LargestWholeScaleThatFitsAtLeastOne) {
    struct Case {
        int width;
        int height;
        int scale;
    };
    for (const Case c :
         {Case{1280, 1024, 2}, Case{1920, 1040, 2}, Case{2560, 1440, 3}, Case{3840, 2160, 4},
          Case{1279, 2000, 1}, Case{640, 480, 1}, Case{600, 400, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(largestPageScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace crewdesk
