#pragma once

#include "core/key.h"
#include "session/context.h"

namespace crewdesk {

// The key loop: reads and dispatches keys until the program ends (by throwing
// ProgramEnd).
[[noreturn]] void keyLoop(Context& ctx);

// Acts on one key read in the key loop: one look-up in its dispatch table. Benchmarks
// and tests drive the program a key at a time through it.
void dispatchKey(Context& ctx, Key key);

// Asks "Save ? Y/N"; returns only when the answer is no.
void savePrompt(Context& ctx);

}  // namespace crewdesk
