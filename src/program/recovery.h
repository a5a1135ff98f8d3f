#pragma once

#include "session/context.h"

namespace crewdesk {

// The recovery of unsaved edits: after each key the records that differ from what is on
// disk are written to a file of the user's state folder named after the campaign's full
// path (savefile/recovery_file.h), so that a kill, a crash or a logout loses none of
// them; the file goes once the records equal what is on disk again (saved, or undone) and
// when the player quits without saving. Nothing here stops editing or saving: a store
// that cannot be written says so once on the message line and is tried again when the
// records next change.

// Right after a campaign has loaded (ctx.game and ctx.stored hold what is on disk): when
// a recovery of its edits holds other records, asks whether to recover them; yes makes
// them the edits (ctx.game), no removes the recovery. A recovery holding what is on disk
// goes without a word. Asked also when the campaign was saved since the edits were made
// (the game played on): answering loses nothing, and not asking would lose the edits.
// True when records were recovered.
bool offerRecovery(Context& ctx);

// Brings the recovery up to date with the records: written when they differ from both
// the disk and what it holds, removed when they equal the disk. Called before each key of
// the key loop, that is after each key has been acted on.
void keepRecovery(Context& ctx);

// The player chose to quit without saving: the edits are given up, with their recovery.
void discardRecovery(Context& ctx);

// The program ends: the recovery stays only while it holds edits not saved.
void endRecovery(Context& ctx);

}  // namespace crewdesk
