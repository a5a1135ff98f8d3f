#pragma once

#include "core/key.h"
#include "shell/context.h"

namespace crewdesk {

// The whole program: start-up, loading, the key loop, until the user quits.
// Returns the process exit code.
int runProgram(Context& ctx);

// The key loop: reads and dispatches keys until the program ends (by throwing
// ProgramEnd).
[[noreturn]] void keyLoop(Context& ctx);

// Acts on one key read in the key loop: one pass of its dispatch table. Benchmarks
// and tests drive the program a key at a time through it.
void dispatchKey(Context& ctx, Key key);

// Asks "Save ? Y/N"; returns only when the answer is no.
void savePrompt(Context& ctx);

// The palette start-up leaves in force, and the four panel frames.
void setStartupPalette(Screen& screen);
void drawPanelFrames(Screen& screen);

}  // namespace crewdesk
