/*
 * Takes a file's length and first bytes into memory, fits them to an image, and closes the
 * campaign's file on release.
 */
#include "savefile/loaded_file.h"

#include <algorithm>

namespace crewdesk {

SaveImage LoadedFile::base() const {
    SaveImage image{};
    std::copy_n(onDisk.bytes.begin(), std::min(onDisk.bytes.size(), image.size()), image.begin());
    return image;
}

FileContents readFileContents(FileSystem& files, FileSystem::Handle file) {
    FileContents contents;
    contents.length = files.length(file);
    contents.bytes.resize(
        static_cast<std::size_t>(std::clamp<std::int64_t>(contents.length, 0, keptFileBytes)));
    // The read returns its count, and resizing to it drops the unfilled tail.
    contents.bytes.resize(files.read(file, 0, contents.bytes));
    return contents;
}

void releaseCampaign(FileSystem& files, LoadedFile& loaded) noexcept {
    if (loaded.isLoaded()) {
        files.close(loaded.handle);
    }
    // The handle is -1 again, so a second call closes nothing.
    loaded = LoadedFile{};
}

}  // namespace crewdesk
