#pragma once

#include <map>

#include "core/files.h"

namespace crewdesk {

// The files of one directory, the current one unless another is named, as it was when the
// object was made or bound to it: every name is looked up relative to a descriptor of that
// directory, so a later chdir or rename of the path changes nothing. Symbolic links and
// anything but plain files are refused, never followed nor opened; linkTarget alone says
// where a link leads. Where the system lacks renameat2's exchange, hard links or flock (an
// older kernel, a FAT disk, the in-memory file system of a browser build), exchange,
// linkNoReplace and lock say so and the program goes without. It has no call replacing a file and
// keeping the old one under a backup name, and needs none: replaceKeepingBackup always says so.
class PosixFiles final : public FileSystem {
  public:
    // InternalError when the directory cannot be opened.
    explicit PosixFiles(const std::string& directory = ".");
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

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
    void flushDirectory() override;
    void bindDirectory(const std::string& directory) override;
    std::string fullPathOf(const std::string& name) const override;
    unsigned long processNumber() const override;

  private:
    int descriptor(Handle file) const;
    // The handle of a descriptor ready for use.
    Handle adopt(int fd);

    int directory_ = -1;
    std::string directoryPath_;  // the bound directory's absolute path, links resolved
    std::map<Handle, int> openFiles_;
    Handle nextHandle_ = 1;  // never reused, so a stale handle cannot reach a newer file
};

}  // namespace crewdesk
