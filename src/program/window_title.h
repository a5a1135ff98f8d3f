#pragma once

#include <string>

#include "session/context.h"

namespace crewdesk {

// The window's title: "CREWDESK" until a save file loads, then "CREWDESK - " and the
// file's name on disk in UTF-8, as window titles are (readableName: the name itself where
// the disk has it in UTF-8, its bytes read as code page 437 where not), and " *" after it
// while the campaign has edits not saved.
std::string windowTitle(const std::string& diskName, bool unsavedEdits);

// Whether the campaign differs from what was last loaded or saved: a change undone by
// hand is no edit.
bool hasUnsavedEdits(const Context& ctx);

// Tells the platform the title when it is not the one it was last told.
void showTitle(Context& ctx);

}  // namespace crewdesk
