#include "savefile/load_file.h"

#include "core/files.h"
#include "savefile/codec.h"
#include "savefile/image_file.h"
#include "shell/context.h"

namespace crewdesk {

OpenOutcome openAndReadSaveGame(Context& ctx, const std::string& typedName) {
    FileSystem& files = ctx.files;
    ctx.game.fileName = typedName;
    const std::string diskName = files.resolveName(typedName + ".BSG");
    ctx.loadedFile = files.open(diskName, false);
    if (files.length(ctx.loadedFile) == 0) {
        // The open created it if it was missing; a mistyped name leaves nothing behind.
        files.closeAll();
        ctx.loadedFile = -1;
        files.remove(diskName);
        return OpenOutcome::notFound;
    }
    SaveGame decoded = decodeSaveGame(readSaveImage(files, ctx.loadedFile));
    decoded.fileName = typedName;
    ctx.game = decoded;
    ctx.loadedFileName = diskName;
    return OpenOutcome::loaded;
}

}  // namespace crewdesk
