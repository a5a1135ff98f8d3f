#pragma once

#include <string>

namespace crewdesk {

struct Context;

enum class OpenOutcome { loaded, notFound };

// The file part of loading a typed save name (without ".BSG"). Sets ctx.game.fileName to the
// typed name, opens the file (creating it when missing) and, when it is empty, closes all
// files, deletes it and answers notFound. Otherwise decodes its first bytes into ctx.game
// (missing bytes read as zero), keeps it open as ctx.loadedFile with its name on disk in
// ctx.loadedFileName, and answers loaded. Failures propagate as FileOpenError or
// InternalError.
OpenOutcome openAndReadSaveGame(Context& ctx, const std::string& typedName);

}  // namespace crewdesk
