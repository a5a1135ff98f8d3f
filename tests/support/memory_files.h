#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/files.h"

namespace crewdesk {

// A directory held in memory, for tests and fuzzers, with the semantics of PosixFiles:
// case-insensitive lookup, no-replace renames, exchange, hard links sharing their bytes,
// and open handles that follow their file across renames. Directories can be put in to be
// refused. Files are limited in size so that a fuzzer cannot exhaust memory. Other
// directories, named by any text, hold files of their own; the program starts in the
// one named "". Binding a directory while a file is open breaks the interface's contract
// and throws std::logic_error.
class MemoryFiles final : public FileSystem {
  public:
    static constexpr std::int64_t maximumFileSize = 1 << 20;

    // Direct access to the directory, bypassing handles.
    void putFile(const std::string& name, std::vector<std::uint8_t> bytes);
    void putDirectory(const std::string& name);
    // A file in another directory, which is made when missing.
    void putFileIn(const std::string& directory, const std::string& name,
                   std::vector<std::uint8_t> bytes);
    const std::string& boundDirectory() const { return bound_; }
    bool exists(const std::string& name) const { return entries().contains(name); }
    // The bytes of a file; InternalError when there is no file of that name.
    const std::vector<std::uint8_t>& bytes(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t openFileCount() const { return openFiles_.size(); }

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
    void flushDirectory() override {}
    void bindDirectory(const std::string& directory) override;

  private:
    using Bytes = std::vector<std::uint8_t>;
    struct Entry {
        std::shared_ptr<Bytes> data;  // null for a directory
        bool isFile() const { return data != nullptr; }
    };

    Entry& existingEntry(const std::string& name);
    bool sharesBytes(const std::string& name, const std::shared_ptr<Bytes>& data) const;
    Bytes& openFile(Handle file);

    std::map<std::string, Entry>& entries() { return directories_[bound_]; }
    const std::map<std::string, Entry>& entries() const { return directories_.at(bound_); }

    std::map<std::string, std::map<std::string, Entry>> directories_{{"", {}}};
    std::string bound_;
    std::map<Handle, std::shared_ptr<Bytes>> openFiles_;
    Handle nextHandle_ = 1;
};

}  // namespace crewdesk
