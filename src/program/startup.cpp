#include "program/startup.h"

#include "pictures/bevel_frame.h"

namespace crewdesk {

namespace {

struct PaletteValue {
    int attribute;
    int red;
    int green;
    int blue;
};

// Attribute 3 is missing on purpose: it keeps the colour the title gave it.
constexpr PaletteValue startupPalette[] = {
    {0, 18, 25, 18}, {1, 6, 0, 31},   {2, 0, 36, 60},  {4, 55, 3, 2},   {5, 18, 0, 32},
    {6, 23, 17, 1},  {7, 0, 45, 5},   {8, 4, 12, 5},   {9, 0, 8, 42},   {10, 17, 5, 0},
    {11, 27, 10, 0}, {12, 37, 15, 0}, {13, 47, 20, 0}, {14, 47, 40, 9}, {15, 55, 55, 55},
};

struct FrameArguments {
    int x, y, width, height;
};

constexpr FrameArguments panelFrames[] = {
    {2, 5, 632, 110},      // plane header
    {2, 120, 395, 350},    // crew member
    {403, 120, 231, 235},  // mission
    {403, 360, 231, 110},  // key hints
};

}  // namespace

void setStartupPalette(Screen& screen) {
    for (const PaletteValue& entry : startupPalette) {
        screen.setPaletteEntry(entry.attribute, entry.red, entry.green, entry.blue);
    }
}

void drawPanelFrames(Screen& screen) {
    for (const FrameArguments& frame : panelFrames) {
        drawBevelFrame(screen, frame.x, frame.y, frame.width, frame.height, 10, 13, 2);
    }
}

}  // namespace crewdesk
