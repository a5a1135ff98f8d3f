#pragma once

#include <string_view>

#include "core/file_fault.h"

namespace crewdesk {

// Why a call of the browser's File System Access API failed, from the name of the
// DOMException it raised: the faults the save's messages are chosen from.
FileFault faultOfDomError(std::string_view name);

}  // namespace crewdesk
