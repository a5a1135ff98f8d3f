#pragma once

#include <string>

namespace crewdesk {

// Paths as Windows' calls take them. A player's path may be in any form Windows has:
// relative (..\b17), on a drive's current directory (C:CAMP1.BSG), from the current
// drive's root (\b17), a share (\\server\share), a device path (\\.\C:\) or one taken as
// written (\\?\C:\, \\?\UNC\server\share), and longer than MAX_PATH.

// The \\?\ form of a full path, which Windows takes as written, however long and
// whatever the program's manifest says: a device path's prefix becomes \\?\ (it names
// the same object), a share's \\?\UNC\.
std::wstring verbatimPath(const std::wstring& full);

// The full path of a UTF-8 path in the \\?\ form, resolved against the current
// directories now; empty, with GetLastError telling why, when Windows cannot resolve it.
std::wstring fullVerbatimPath(const std::string& path);

// A UTF-8 path for a call on what it names: as given, unless its full path reaches
// MAX_PATH, which a system that does not take long paths as written would refuse; then
// its \\?\ form. Short paths keep their meaning (a device name such as NUL stays one).
std::wstring pathForCalls(const std::string& path);

}  // namespace crewdesk
