#pragma once

namespace crewdesk {

struct Context;

// Writes ctx.game over the loaded file and keeps what the file held before under the backup
// name, then reopens the loaded file as ctx.loadedFile. Sounds a short tone on the way;
// draws nothing. Failures propagate as FileOpenError or InternalError.
void saveSaveGame(Context& ctx);

}  // namespace crewdesk
