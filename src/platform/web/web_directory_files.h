#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/files.h"

namespace crewdesk {

// The files of a browser page: a directory of the File System Access API (the page's own
// in the origin-private file system, or a folder of the game's the player picked), reached
// through the page's script (page/directory.js), each call an await (Asyncify).
//
// What a browser gives, and so what this promises: a file is read whole when opened (a
// File object cannot be read once its file changes), and its reads are served from that;
// writes are kept and flush writes the file whole, the browser's writable taking its place
// in one step when it closes; a rename is the browser's move, or the target written whole
// and the source removed, so a name always holds a whole file. There are no hard links, no
// exchange, no locks and no attributes. A browser has no file numbers either: a handle
// names the file it was opened under (and renamed to by this layer) while that name's size
// and time are the ones it last saw, which a write of another program changes.
//
// The directories are named "/crewdesk" (the page's own) and "/crewdesk/folder/N" (the
// page's folder N); while no file is open, the layer follows the page's choice of folder
// (the player's "Open the game's folder"), as the prompt is where a campaign is chosen.
class WebDirectoryFiles final : public FileSystem {
  public:
    WebDirectoryFiles();

    std::string resolveName(const std::string& name) override;
    Entry entry(const std::string& name) override;
    std::optional<LinkTarget> linkTarget(const std::string& name) override;
    void checkWritable(const std::string& name) override;
    bool names(const std::string& name, Handle file) override;
    Handle openExisting(const std::string& name) override;
    Handle createExclusive(const std::string& name) override;
    std::int64_t length(Handle file) override;
    std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) override;
    void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) override;
    void flush(Handle file) override;
    bool copyAttributes(Handle from, Handle to) override;
    Lock lock(Handle file) override;
    void close(Handle file) noexcept override;
    void remove(const std::string& name) override;
    void renameReplacing(const std::string& from, const std::string& to) override;
    bool linkNoReplace(const std::string& from, const std::string& to) override;
    bool exchange(const std::string& a, const std::string& b) override;
    bool replaceKeepingBackup(const std::string& from, const std::string& to,
                              const std::string& backup) override;
    void flushDirectory() override {}
    // A number drawn at random for this page: two tabs on one directory have no process
    // numbers to tell their files apart by.
    unsigned long processNumber() const override { return processNumber_; }
    // "/crewdesk/" and the name, whichever directory: the page names a campaign's
    // recovery by its file name alone.
    std::string fullPathOf(const std::string& name) const override;
    void bindDirectory(const std::string& directory) override;

  private:
    // What a name showed when last looked at: a file's size and time.
    struct Stamp {
        std::int64_t size = -1;
        double modified = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct OpenFile {
        std::string name;
        std::vector<std::uint8_t> bytes;
        Stamp seen;
        bool writable = false;
        bool unwritten = false;  // written since the last flush
    };

    int directory();
    OpenFile& openFile(Handle file);
    Handle adopt(OpenFile file);
    void writeWhole(OpenFile& file);

    unsigned long processNumber_;
    int bound_ = 0;  // the page's directory number
    std::map<Handle, OpenFile> openFiles_;
    Handle nextHandle_ = 1;
};

}  // namespace crewdesk
