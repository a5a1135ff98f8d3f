#pragma once

#include <string>

namespace crewdesk {

// The window's title: "CREWDESK" until a save file loads, then "CREWDESK - " and the
// file's name on disk, its code page 437 bytes written as UTF-8 as window titles are.
std::string windowTitle(const std::string& diskName);

}  // namespace crewdesk
