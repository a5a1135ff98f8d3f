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

// Asks "Save ? Y/N" and ends the program: on no, and on yes once a save has put the new
// image in place. Returns, for editing to go on, when a save on yes did not happen (the
// message line says why) or the user called it off.
void savePrompt(Context& ctx);

}  // namespace crewdesk
