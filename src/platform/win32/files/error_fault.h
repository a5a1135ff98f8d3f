#pragma once

#include <cstdint>

#include "core/file_fault.h"

namespace crewdesk {

// The fault a GetLastError code stands for, as the POSIX layer maps errno.
FileFault faultOfWindowsError(std::uint32_t error);

}  // namespace crewdesk
