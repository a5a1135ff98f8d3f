#pragma once

#include "savefile/history_file.h"
#include "savefile/loaded_file.h"
#include "session/context.h"

namespace crewdesk {

// The history of each campaign's versions, kept in the user's history folder
// (savefile/history_file.h): every image of the campaign's file a load reads, a save finds
// changed on disk, or a save puts aside, so that a player can go back past the one backup.
// Keeping it is part of no load's or save's promise: when the history cannot be read or
// written, loading and saving go on as they would, and the message line says so once in
// a run (showHistoryFailure).

// Adds the image to the loaded campaign's history (named after its full path), seen now
// by the platform's clock, unless it is the newest version kept already; writes the
// history back. A history file that cannot be read as this campaign's (damaged, a later
// version's) is left as it is, and counts as one that cannot be written.
void keepInHistory(Context& ctx, const FileContents& image, HistoryReason reason);

// The loaded campaign's history, oldest first; no version when none is kept or it cannot
// be read.
CampaignHistory readHistory(Context& ctx);
// The same for the campaign of that name on disk in the bound directory, loaded or not.
CampaignHistory readHistoryOf(Context& ctx, const std::string& diskName);

// Says on the message line, the first time in a run, that a version could not be kept.
// Called where the line is free for it: after a load, after a save that had nothing to say.
void showHistoryFailure(Context& ctx);

}  // namespace crewdesk
