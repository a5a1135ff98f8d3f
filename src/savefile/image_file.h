#pragma once

#include "core/files.h"
#include "savefile/codec.h"

namespace crewdesk {

// The first saveImageSize bytes of an open file; a shorter file reads as zero bytes past its
// end. FileOpenError when the handle is not open.
SaveImage readSaveImage(FileSystem& files, FileSystem::Handle file);

}  // namespace crewdesk
