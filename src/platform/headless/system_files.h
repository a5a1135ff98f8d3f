#pragma once

// The files layer of the system the runner is built for, under names both share:
// SystemFiles, SystemUserFiles, readWholeFile, writeWholeFile, pathKind,
// printToStandardOutput and readStandardInput.
#ifdef _WIN32
#include "platform/win32/files/standard_input.h"
#include "platform/win32/files/whole_file.h"
#include "platform/win32/files/win32_files.h"
#include "platform/win32/files/win32_user_files.h"
#else
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_user_files.h"
#include "platform/posix/standard_input.h"
#include "platform/posix/whole_file.h"
#endif

namespace crewdesk {

#ifdef _WIN32
using SystemFiles = Win32Files;
using SystemUserFiles = Win32UserFiles;
#else
using SystemFiles = PosixFiles;
using SystemUserFiles = PosixUserFiles;
#endif

}  // namespace crewdesk
