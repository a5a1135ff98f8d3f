#pragma once

#include "core/file_fault.h"

namespace crewdesk {

// The reason of an errno value, as the program acts on it.
FileFault faultOfErrno(int error);

}  // namespace crewdesk
