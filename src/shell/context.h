#pragma once

#include <cstdint>

#include "core/screen.h"
#include "roster/lines.h"
#include "savefile/savegame.h"

namespace crewdesk {

class Platform;
class FileSystem;

enum class HelpReturn : std::uint8_t { none, fromKeyLoop, fromTextEntry };

// State of the program shell, held for the whole run.
struct ShellState {
    Line currentLine = Line::none;  // an arrow line whenever a key is read
    int step = 1;                   // +1 or -1
    bool firstDisplayDone = false;
    HelpReturn helpReturn = HelpReturn::none;
};

// The editing state of the selectors and the sub-field choices made with Tab.
struct EditingState {
    int selectedPosition = 0;  // crew position 1..20; 0 until the first display
    int selectedMission = 0;   // mission-log entry 1..25; 0 until the first display
    int birthField = 0;        // 0 year, 1 month, 2 day
    int faceCapField = 0;      // 0 face, 1 cap
    int selectedMedal = 0;     // 0..6
};

// Everything one run of the program owns. main builds one and passes it by
// reference; nothing mutable is global, so tests can run many programs side by side.
struct Context {
    Context(Platform& platformRef, FileSystem& filesRef) : platform(platformRef), files(filesRef) {}

    Platform& platform;
    FileSystem& files;
    Screen screen;
    SaveGame game;
    ShellState shell;
    EditingState editing;
    int loadedFile = -1;  // handle of the loaded save file in files, -1 when closed
    // The exact name of the loaded file on disk, with its extension, as found by the
    // case-insensitive lookup; the backup name is formed from it.
    std::string loadedFileName;
};

}  // namespace crewdesk
