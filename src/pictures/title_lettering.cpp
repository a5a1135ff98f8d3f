#include "pictures/title_lettering.h"

namespace crewdesk {

// Condensed block letters, 205 pixels tall, with stems and bars 22 pixels thick and
// corners cut at 45 degrees, 14 pixels apart. The W's strokes lean 12 degrees; the lengths of its
// four upward and four downward strokes are chosen so that their sideways parts add up to the
// flats' 38 pixels within a fraction of a pixel, and the outline closes on its origin.
constexpr std::array<BigLetter, 4> bigLetters = {{
    // Origin at the start of the top bar, right of the cut top-left corner.
    {'C', 14, "r30f14d42l22u34l14d161r14u34r22d42g14l30h14u177e14", "bf10"},
    // The outer edge, then the counter of the bowl as an outline of its own.
    {'R', 72, "r48f14d89g8f8d86l22u70h16l2d86l22u205br22bd22r18d75l18u75bu22bl22", "bf10"},
    {'E', 148, "r52d22l30d70r24d22l24d69r30d22l52u205", "bf10"},
    {'W', 214,
     "r22ta12d118ta348u59ta0r6ta12d59ta348u118ta0r22ta348d210ta0l6ta12u58ta348d58ta0l6ta12u210ta0",
     "bf10"},
}};

// D, E, S and K, each at most 36 pixels wide, 18 pixels apart.
constexpr std::string_view thinLine =
    "d50r26e10u30h10l26"                 // D
    "br54nr30d25nr24d25r30"              // E
    "bu50br54l26g10d5f10r16f10d5g10l26"  // S
    "br54u50bd25ne25f25";                // K

}  // namespace crewdesk
