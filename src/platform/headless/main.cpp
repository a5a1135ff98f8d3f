/*
 * Hands the command line to runReplay and returns its exit status.
 */
#include "platform/headless/replay.h"

int main(int argc, char** argv) {
    return crewdesk::runReplay(argc, argv);
}
