#pragma once

#include <ostream>

#include "roster/lines.h"

namespace crewdesk {

// How GoogleTest shows a line in a failure: by its number.
inline void PrintTo(Line line, std::ostream* out) {
    *out << "line " << lineNumber(line);
}

}  // namespace crewdesk
