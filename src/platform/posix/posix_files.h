#pragma once

#include <map>

#include "core/files.h"

namespace crewdesk {

// The files of one directory, the current one unless another is named, as it was when the
// object was made or bound to it: every name is looked up relative to a descriptor of that
// directory, so a later chdir or rename of the path changes nothing. Symbolic links and
// anything but plain files are refused.
class PosixFiles final : public FileSystem {
  public:
    // InternalError when the directory cannot be opened.
    explicit PosixFiles(const std::string& directory = ".");
    ~PosixFiles() override;
    PosixFiles(const PosixFiles&) = delete;
    PosixFiles& operator=(const PosixFiles&) = delete;

    std::string resolveName(const std::string& name) override;
    Handle open(const std::string& name, bool truncate) override;
    std::int64_t length(Handle file) override;
    std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) override;
    void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) override;
    void flush(Handle file) override;
    void closeAll() noexcept override;
    void remove(const std::string& name) override;
    void renameNoReplace(const std::string& from, const std::string& to) override;
    void renameReplacing(const std::string& from, const std::string& to) override;
    bool linkNoReplace(const std::string& from, const std::string& to) override;
    bool exchange(const std::string& a, const std::string& b) override;
    void flushDirectory() override;
    void bindDirectory(const std::string& directory) override;

  private:
    int descriptor(Handle file) const;
    void separateFromOtherNames(const std::string& name);

    int directory_ = -1;
    std::map<Handle, int> openFiles_;
    Handle nextHandle_ = 1;  // never reused, so a stale handle cannot reach a newer file
};

}  // namespace crewdesk
