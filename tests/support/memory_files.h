#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files.h"

namespace crewdesk {

// A directory held in memory, for tests and fuzzers, with the semantics of PosixFiles:
// case-insensitive lookup, exclusive creation, exchange, hard links sharing their bytes,
// renames in one step (a rename between two names of one file changing nothing), open
// handles that follow their file across renames, permission bits, and locks that conflict
// between handles as between processes. Directories and other entries (pipes, devices) can
// be put in to be refused, and symbolic links to be followed by linkTarget alone; the medium
// can be made read-only, and the directories can ignore case as a FAT or exFAT disk does. Like
// PosixFiles it has no call replacing a file and keeping the old one under a backup name, unless
// told to act as a Windows volume does (ReplaceFileW). Files are limited in size so that a fuzzer
// cannot exhaust memory. Other directories, named by any text, hold files of their own; the program
// starts in the one named "". Binding a directory while a file is open breaks the interface's
// contract and throws std::logic_error.
class MemoryFiles final : public FileSystem {
  public:
    static constexpr std::int64_t maximumFileSize = 1 << 20;

    // Direct access to the directory, bypassing handles.
    void putFile(const std::string& name, std::vector<std::uint8_t> bytes, unsigned mode = 0644);
    void putDirectory(const std::string& name);
    void putOther(const std::string& name);  // a pipe, a device: neither file nor folder
    // A symbolic link to `target` in `directory` (which may be this one, or lack it).
    void putLink(const std::string& name, const std::string& directory, const std::string& target);
    void erase(const std::string& name) {
        if (const auto found = find(name); found != entries().end()) {
            entries().erase(found);
        }
    }
    // A file in another directory, which is made when missing.
    void putFileIn(const std::string& directory, const std::string& name,
                   std::vector<std::uint8_t> bytes);
    const std::string& boundDirectory() const { return bound_; }
    // New bytes in the file of that name, as a program writing into it leaves them: its
    // handles and other names see them too.
    void overwrite(const std::string& name, std::vector<std::uint8_t> bytes);
    void setMode(const std::string& name, unsigned mode);
    unsigned mode(const std::string& name) const;
    void setReadOnlyMedium(bool readOnly) { readOnlyMedium_ = readOnly; }
    // Every name then finds the entry spelt otherwise, and a name given to a file (a
    // rename over an entry, a creation) replaces that entry's spelling, as on a disk that
    // ignores case.
    void setIgnoresCase(bool ignores) { ignoresCase_ = ignores; }
    void setProcessNumber(unsigned long number) { processNumber_ = number; }
    // replaceKeepingBackup does what ReplaceFileW does on a Windows volume, instead of
    // answering false.
    void setReplaceKeepingBackupSupported(bool supported) { replaceSupported_ = supported; }
    bool exists(const std::string& name) const { return find(name) != entries().end(); }
    bool isFile(const std::string& name) const;
    // The bytes of a file; InternalError when there is no file of that name.
    const std::vector<std::uint8_t>& bytes(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t openFileCount() const { return openFiles_.size(); }
    void closeAll() noexcept;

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
    unsigned long processNumber() const override { return processNumber_; }
    void bindDirectory(const std::string& directory) override;
    // The bound directory's name, then '/' and the name.
    std::string fullPathOf(const std::string& name) const override { return bound_ + "/" + name; }

  private:
    struct File {
        std::vector<std::uint8_t> bytes;
        unsigned mode = 0644;
        Handle lockedBy = 0;  // 0: not locked
    };
    enum class Kind : std::uint8_t { file, directory, link, other };
    struct Slot {
        Kind kind = Kind::file;
        std::shared_ptr<File> file;  // null unless a file
        LinkTarget target;           // a link's
    };
    struct OpenFile {
        std::shared_ptr<File> file;
        bool writable = false;
    };

    // The entry a name finds: its own, or where case is ignored one spelt otherwise.
    std::map<std::string, Slot>::iterator find(const std::string& name);
    std::map<std::string, Slot>::const_iterator find(const std::string& name) const;
    // Gives the slot the name, replacing the entry it finds.
    void place(const std::string& name, Slot slot);
    Slot& existingSlot(const std::string& name);
    OpenFile& openFile(Handle file);
    void requireWritableMedium(const std::string& what) const;
    Handle openHandle(std::shared_ptr<File> file, bool writable);

    std::map<std::string, Slot>& entries() { return directories_[bound_]; }
    const std::map<std::string, Slot>& entries() const { return directories_.at(bound_); }

    std::map<std::string, std::map<std::string, Slot>> directories_{{"", {}}};
    std::string bound_;
    std::map<Handle, OpenFile> openFiles_;
    Handle nextHandle_ = 1;
    bool readOnlyMedium_ = false;
    bool ignoresCase_ = false;
    bool replaceSupported_ = false;
    unsigned long processNumber_ = 1;
};

}  // namespace crewdesk
