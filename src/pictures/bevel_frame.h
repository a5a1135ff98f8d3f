#pragma once

#include "core/screen.h"

namespace crewdesk {

// A bevelled frame: rampEnd - rampStart + 1 nested one-pixel rings whose sides climb
// from rampStart or fall from rampEnd, by frameStyle 1..6 (any other style draws in
// colour 0). The outer ring spans x .. x + width + 1 and y .. y + height.
void drawBevelFrame(Screen& screen, int x, int y, int width, int height, int rampStart, int rampEnd,
                    int frameStyle);

}  // namespace crewdesk
