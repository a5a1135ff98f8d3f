#include "pictures/bevel_frame.h"

#include <string>

#include "pictures/draw_macro.h"

namespace crewdesk {

namespace {

struct RingColours {
    int top;
    int right;
    int bottom;
    int left;
};

RingColours ringColours(int frameStyle, int rampStart, int rampEnd, int ring) {
    const int climbing = rampStart + ring;
    const int falling = rampEnd - ring;
    switch (frameStyle) {
        case 1:
            return {climbing, falling, falling, climbing};
        case 2:
            return {climbing, climbing, falling, falling};
        case 3:
            return {falling, climbing, climbing, falling};
        case 4:
            return {falling, falling, climbing, climbing};
        case 5:
            return {climbing, climbing, climbing, climbing};
        case 6:
            return {falling, falling, falling, falling};
        default:
            return {0, 0, 0, 0};
    }
}

std::string side(int colour, char direction, int length) {
    return "c" + std::to_string(colour) + direction + std::to_string(length);
}

}  // namespace

void drawBevelFrame(Screen& screen, int x, int y, int width, int height, int rampStart, int rampEnd,
                    int frameStyle) {
    DrawMacro macro(screen);
    screen.plotPoint(x, y);
    for (int ring = 0; ring <= rampEnd - rampStart; ++ring) {
        const RingColours colours = ringColours(frameStyle, rampStart, rampEnd, ring);
        // Each inner ring starts one pixel left of itself, on the ring outside it, so
        // its top side overdraws that pixel; the left side ends one pixel down, where
        // the next ring starts.
        const int across = ring == 0 ? width + 1 : width - 2 * ring + 2;
        const int back = ring == 0 ? width + 1 : width - 2 * ring + 1;
        const int down = height - 2 * ring;
        macro.run(side(colours.top, 'r', across));
        macro.run(side(colours.right, 'd', down));
        macro.run(side(colours.bottom, 'l', back));
        macro.run(side(colours.left, 'u', down) + "d1");
    }
}

}  // namespace crewdesk
