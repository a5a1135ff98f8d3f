#include "savefile/load_file.h"

#include "savefile/codec.h"
#include "savefile/image_file.h"

namespace crewdesk {

OpenOutcome openAndReadSaveGame(FileSystem& files, const std::string& typedName, SaveGame& game,
                                LoadedFile& loaded) {
    game.fileName = typedName;
    const std::string diskName = files.resolveName(typedName + ".BSG");
    loaded.handle = files.open(diskName, false);
    if (files.length(loaded.handle) == 0) {
        // The open created it if it was missing; a mistyped name leaves nothing behind.
        files.closeAll();
        loaded.handle = -1;
        files.remove(diskName);
        return OpenOutcome::notFound;
    }
    SaveGame decoded = decodeSaveGame(readSaveImage(files, loaded.handle));
    decoded.fileName = typedName;
    game = decoded;
    loaded.diskName = diskName;
    return OpenOutcome::loaded;
}

}  // namespace crewdesk
