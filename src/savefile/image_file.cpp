/*
 * Reads the image into a zeroed array, which supplies what a short file lacks.
 */
#include "savefile/image_file.h"

namespace crewdesk {

SaveImage readSaveImage(FileSystem& files, FileSystem::Handle file) {
    SaveImage image{};
    files.read(file, 0, image);
    return image;
}

}  // namespace crewdesk
