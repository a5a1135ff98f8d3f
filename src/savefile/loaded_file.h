#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/files.h"
#include "savefile/codec.h"

namespace crewdesk {

// How much of a campaign's file the program keeps to compare with the disk: every byte of
// any save file, and the start of anything longer, whose length is compared too.
inline constexpr std::int64_t keptFileBytes = 1 << 20;

// What a file held: its length and its first bytes (up to keptFileBytes).
struct FileContents {
    std::int64_t length = 0;
    std::vector<std::uint8_t> bytes;
    friend bool operator==(const FileContents&, const FileContents&) = default;
};

// The campaign loaded last. Its file stays open, and locked against a second editor, while
// it is edited: each save moves the handle (and the lock) to the file it put in place. The
// program holds what the file held when it was loaded or last saved, so a save never reads
// the bytes it keeps from disk and can tell whether another program changed the file.
struct LoadedFile {
    FileSystem::Handle handle = -1;  // -1 while no campaign is loaded
    std::string diskName;            // the name found on disk, from which the backup's is formed
    FileContents onDisk;

    bool isLoaded() const { return handle >= 0; }
    // The bytes the next save keeps where no field is written: the file's first bytes,
    // zeros past its end.
    SaveImage base() const;
};

// A file opened for a moment: closed again when the guard goes, unless kept.
class OpenedFile {
  public:
    OpenedFile(FileSystem& files, FileSystem::Handle handle) : files_(files), handle_(handle) {}
    ~OpenedFile() {
        if (handle_ >= 0) {
            files_.close(handle_);
        }
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    FileSystem::Handle handle() const { return handle_; }
    FileSystem::Handle keep() { return std::exchange(handle_, -1); }

  private:
    FileSystem& files_;
    FileSystem::Handle handle_;
};

// The length and the first bytes of an open file.
FileContents readFileContents(FileSystem& files, FileSystem::Handle file);

// Closes the campaign's file, releasing its lock; nothing is loaded afterwards.
void releaseCampaign(FileSystem& files, LoadedFile& loaded) noexcept;

}  // namespace crewdesk
