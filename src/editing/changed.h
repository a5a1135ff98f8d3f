#pragma once

#include <optional>

#include "roster/field_rows.h"

namespace crewdesk {

// What a value rule changed, for the caller to draw: the rule's own panel from a row on,
// and perhaps another panel whole (the mission shown, whose date the plane's date moved;
// the header, whose status a mission's date demobilised), which is drawn first.
struct Changed {
    Field redrawFrom = Field::fileName;
    std::optional<Panel> otherPanel;
    friend bool operator==(const Changed&, const Changed&) = default;
};

}  // namespace crewdesk
