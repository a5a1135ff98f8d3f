#include "core/palette.h"

namespace crewdesk {

// The 16 colours of a VGA card in its text and 16-colour graphics modes, as 6-bit DAC
// values; resetPalette gives these back before the program ends.
const Palette standardPalette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},  // black, blue, green, cyan
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},  // red, magenta, brown, light grey
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},  // dark grey, light blue, light green, light cyan
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},  // light red, light magenta, yellow, white
}};

}  // namespace crewdesk
