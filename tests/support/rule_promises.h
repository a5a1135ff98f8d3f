#pragma once

#include <optional>
#include <string>

#include "records/savegame.h"
#include "roster/lines.h"
#include "session/context.h"

namespace crewdesk::testing {

// The promises of the editing rules, checked from outside by the program fuzzer and the
// randomised key test alike. Each answers the first promise broken, described, or none.

// What the rule of `line` promises once "+", "-" or a name's Enter there changed the
// campaign from `before` to `after`: the consistency it keeps, and that it touches
// nothing outside the record its panel shows. `editing` is the state after the key.
std::optional<std::string> brokenRulePromise(Line line, const EditingState& editing,
                                             const SaveGame& before, const SaveGame& after);

// The ranges the shell and editing state keep between two keys: the current line an
// arrow line once the key loop runs, the step +1 or -1, the selectors within the crew
// and the log (0 only before they first stepped) and the parts chosen with Tab.
std::optional<std::string> brokenStatePromise(const ShellState& shell, const EditingState& editing);

}  // namespace crewdesk::testing
