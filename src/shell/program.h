#pragma once

#include "shell/context.h"

namespace crewdesk {

// The whole program: start-up, loading, the key loop, until the user quits.
// Returns the process exit code.
int runProgram(Context& ctx);

// The key loop: reads and dispatches keys until the program ends (by throwing
// ProgramEnd).
[[noreturn]] void keyLoop(Context& ctx);

// Asks "Save ? Y/N"; returns only when the answer is no.
void savePrompt(Context& ctx);

// The palette start-up leaves in force, and the four panel frames.
void setStartupPalette(Screen& screen);
void drawPanelFrames(Screen& screen);

}  // namespace crewdesk
