#pragma once

#include <cstdint>

namespace crewdesk {

// Why a file operation failed, in terms every files layer can report: the POSIX one maps
// its errno values here, a Windows one its GetLastError codes, an in-memory one says it
// directly. What the program then does (the message of a save that failed, the prompt
// again) is decided from this value alone.
enum class FileFault : std::uint8_t {
    other,           // none of the below, or not a file operation at all
    notFound,        // no entry of that name
    exists,          // the name is taken
    notPlainFile,    // a directory, a symbolic link, a device, a pipe...
    ambiguousName,   // several entries match the name ignoring case, none exactly
    nameRefused,     // a name the program or the file system refuses
    notOpen,         // a handle that is not open
    noSpace,         // the medium, or the user's share of it, is full
    readOnlyMedium,  // a read-only file system, a write-protected disk
    noPermission,    // the permissions forbid it
    inUse,           // another process holds the file
    ioError,         // the medium failed
    unsupported,     // the file system cannot do this at all
};

}  // namespace crewdesk
