#pragma once

namespace crewdesk {

// crewdesk-replay: runs the whole program on the headless backend in the current
// directory with keys from the command line, then writes the page, text, colours and
// tone log asked for. Exit 0 after a run, 2 on a usage error.
int runReplay(int argc, char** argv);

}  // namespace crewdesk
