#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/files.h"

namespace crewdesk {

// The operations FaultFiles counts and can make fail. closeAll cannot fail and is not counted.
enum class FileOperation : std::uint8_t {
    resolveName,
    open,
    length,
    read,
    write,
    flush,
    remove,
    renameNoReplace,
    renameReplacing,
    linkNoReplace,
    exchange,
    flushDirectory,
    bindDirectory,
};

enum class FileFailure : std::uint8_t { noSpace, ioError, readOnly };

// What nothing in the program catches: the process is gone, in the middle of a file
// operation that never happens.
struct ProcessKilled {};

// Wraps another FileSystem and makes chosen operations fail the way a real disk does, so a
// test can fail each operation of a save in turn, or stop the run at it as a kill would.
// A failing operation raises what its contract says (FileOpenError for resolveName, open
// and bindDirectory, InternalError for the rest) and leaves the inner file system untouched, except
// that a write failing for want of space first writes half of its bytes, as a full disk
// does. Until told to fail or kill it passes everything on.
class FaultFiles final : public FileSystem {
  public:
    explicit FaultFiles(FileSystem& inner) : inner_(inner) {}

    // Operation number `number` (1 for the first counted since the last resetCount) fails.
    void failOperationNumber(int number, FileFailure failure);
    void failEvery(FileOperation operation, FileFailure failure);
    // Operation number `number` never happens: ProcessKilled is thrown on entering it.
    void killAtOperationNumber(int number) { killAt_ = number; }
    // Exchange answers false, as on a file system without RENAME_EXCHANGE.
    void setExchangeSupported(bool supported) { exchangeSupported_ = supported; }
    // linkNoReplace answers false, as on a file system without hard links.
    void setLinksSupported(bool supported) { linksSupported_ = supported; }

    int operationCount() const { return static_cast<int>(log_.size()); }
    const std::vector<FileOperation>& operationLog() const { return log_; }
    void resetCount() { log_.clear(); }

    std::string resolveName(const std::string& name) override;
    Handle open(const std::string& name, bool truncate) override;
    std::int64_t length(Handle file) override;
    std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) override;
    void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) override;
    void flush(Handle file) override;
    void closeAll() noexcept override { inner_.closeAll(); }
    void remove(const std::string& name) override;
    void renameNoReplace(const std::string& from, const std::string& to) override;
    void renameReplacing(const std::string& from, const std::string& to) override;
    bool linkNoReplace(const std::string& from, const std::string& to) override;
    bool exchange(const std::string& a, const std::string& b) override;
    void flushDirectory() override;
    void bindDirectory(const std::string& directory) override;

  private:
    // Counts the operation; the failure it is to suffer, if any.
    const FileFailure* begin(FileOperation operation);
    [[noreturn]] static void raise(FileOperation operation, FileFailure failure);
    void check(FileOperation operation);

    FileSystem& inner_;
    std::vector<FileOperation> log_;
    std::map<int, FileFailure> failingNumbers_;
    std::map<FileOperation, FileFailure> failingOperations_;
    bool exchangeSupported_ = true;
    bool linksSupported_ = true;
    int killAt_ = 0;  // 0: no kill
};

}  // namespace crewdesk
