#pragma once

#include <stdexcept>
#include <string>

#include "core/file_fault.h"

namespace crewdesk {

// The two kinds of failure the error handler tells apart. Everything that can go
// wrong in a file, text or drawing operation raises one of them; nothing returns
// an error code upwards. Both say why a file operation failed, for the callers that
// act on the reason (a save reports it instead of raising it).
class ProgramError : public std::runtime_error {
  public:
    ProgramError(const std::string& what, FileFault fault)
        : std::runtime_error(what), fault_(fault) {}
    FileFault fault() const { return fault_; }

  private:
    FileFault fault_;
};

// A file that cannot be found or opened, a name the file system refuses, an
// operation on a file that is not open. Recovery: the file-name prompt.
class FileOpenError : public ProgramError {
  public:
    explicit FileOpenError(const std::string& what, FileFault fault = FileFault::other)
        : ProgramError(what, fault) {}
};

// Anything else: a failed write, a full disk, an invalid argument to a text or
// drawing operation. Recovery: the key loop.
class InternalError : public ProgramError {
  public:
    explicit InternalError(const std::string& what, FileFault fault = FileFault::other)
        : ProgramError(what, fault) {}
};

// Not an error: unwinds to the program entry when the program ends. The error
// handler never catches it.
struct ProgramEnd {
    // False on the path that ends right after a save from the quit question,
    // where the palette is not reset and the screen not cleared.
    bool screenReset = true;
};

}  // namespace crewdesk
