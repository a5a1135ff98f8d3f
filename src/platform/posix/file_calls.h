#pragma once

#include <sys/stat.h>

namespace crewdesk {

// The few calls on open descriptors that Emscripten's runtime answers wrongly under Node
// (its real-file-system mode), made right there through Node's own; elsewhere the system
// calls themselves. Each returns 0, or -1 with errno set.

// fstat: Emscripten's looks the descriptor's path up again, so it describes whatever has
// that name now, or fails once the file is gone.
int statusOfOpen(int fd, struct stat& status);

// fsync: Emscripten's does nothing on a file of the real file system.
int flushOpen(int fd);

// linkat within one directory: Emscripten's refuses every link (EMLINK).
int linkWithin(int directory, const char* from, const char* to);

// Whether flock is real: Emscripten's pretends to lock and holds nothing.
bool hasFileLocks();

// getpid: Emscripten's is the same number in every process.
unsigned long processId();

}  // namespace crewdesk
