#pragma once

#include "session/context.h"

namespace crewdesk {

// The whole program, the spine every front end calls: the title, start-up, the file-name
// prompt, the key loop, until the user quits; errors are caught here and the run resumes
// at the prompt or the key loop. Returns the process exit code.
int runProgram(Context& ctx);

}  // namespace crewdesk
