#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/platform.h"
#include "core/screen.h"
#include "core/user_files.h"
#include "records/savegame.h"
#include "roster/lines.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

enum class HelpReturn : std::uint8_t { none, fromKeyLoop, fromTextEntry };

// State of the program shell, held for the whole run.
struct ShellState {
    Line currentLine = Line::none;  // an arrow line whenever a key is read
    int step = 1;                   // +1 or -1
    bool firstDisplayDone = false;
    HelpReturn helpReturn = HelpReturn::none;
    bool quitAsked = false;  // Escape in a name entry: the key loop asks whether to save
    // A file to open at the next file-name prompt as though its name were typed there and
    // Enter pressed: named on the command line (the front end sets it before the run) or
    // dropped on the window at the prompt.
    std::optional<OpenRequest> openRequest;
};

// The editing state of the selectors and the sub-field choices made with Tab.
struct EditingState {
    int selectedPosition = 0;  // crew position 1..20; 0 until the first display
    int selectedMission = 0;   // mission-log entry 1..25; 0 until the first display
    int birthField = 0;        // 0 year, 1 month, 2 day
    int faceCapField = 0;      // 0 face, 1 cap
    int selectedMedal = 0;     // 0..6
    // The part line (33, 34 or 36) whose star Tab put between the parts of the date of
    // birth or of the face and cap, while it stands there; none otherwise.
    Line partStar = Line::none;
};

// The recovery of the loaded campaign's unsaved edits, a file in the user's state folder
// (program/recovery.h keeps it).
struct RecoveryState {
    std::string name;              // its name there; empty while no campaign is loaded
    std::string campaignPath;      // the campaign's full path, which the file holds too
    std::optional<SaveGame> held;  // the records it holds; none while there is no such file
    // The records a write last failed on, not tried again until the records change.
    std::optional<SaveGame> failedOn;
    bool failureShown = false;  // the message line said once that one could not be written
};

// The history of the loaded campaign's versions (history/keeping.h keeps it).
struct HistoryState {
    bool failed = false;        // a version could not be kept in this run
    bool failureShown = false;  // the message line said so, once
};

// Everything one run of the program owns. A front end builds one over its platform and its
// files and passes it by reference; nothing mutable is global, so tests can run many
// programs side by side.
struct Context {
    Context(Platform& platformRef, FileSystem& filesRef) : platform(platformRef), files(filesRef) {}

    Platform& platform;
    FileSystem& files;
    Screen screen;
    SaveGame game;
    ShellState shell;
    EditingState editing;
    LoadedFile loaded;
    // The campaign as last loaded or saved: the edits not saved are what differs from it.
    SaveGame stored;
    // The window's title as the platform was last told it.
    std::string shownTitle = programTitle;
    // The user's own folders, where the recovery of unsaved edits and the history of
    // versions are kept; null for a program that keeps neither (a front end gives its own
    // before the run).
    UserFiles* userFiles = nullptr;
    RecoveryState recovery;
    HistoryState history;
};

// The records the crew and mission panels and rules act on: a selector still at 0 (a
// first display cut short by an error) means the first record.
constexpr int shownPositionNumber(const EditingState& editing) {
    return std::clamp(editing.selectedPosition, 1, crewCount);
}
constexpr int shownMissionNumber(const EditingState& editing) {
    return std::clamp(editing.selectedMission, 1, missionCount);
}
inline CrewRecord& shownCrewMember(Context& ctx) {
    return ctx.game.crew[static_cast<std::size_t>(shownPositionNumber(ctx.editing) - 1)];
}
inline MissionRecord& shownMission(Context& ctx) {
    return ctx.game.missionLog[static_cast<std::size_t>(shownMissionNumber(ctx.editing) - 1)];
}

}  // namespace crewdesk
