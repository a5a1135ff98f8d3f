#pragma once

#include <optional>
#include <string>

#include "session/context.h"

namespace crewdesk::testing {

// The page shows what F10 would write: every value of the header and of the shown crew
// member and mission stands on the page exactly as a fresh drawing of the campaign puts
// it, cell for cell, pixel for pixel (the star cells between the parts of a line aside).
// Holds between two keys of the key loop once the first display has drawn the panels,
// unless a day outside the calendar stops the drawing.
struct ScreenCheck {
    // Whether the page was compared at all: the roster on it (not the manual), the panels
    // drawn, and a fresh drawing made to the end.
    bool compared = false;
    std::optional<std::string> broken;  // the first value that differs, described
};
ScreenCheck checkScreenPromise(const Context& ctx);

}  // namespace crewdesk::testing
