#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/file_fault.h"
#include "core/files.h"

namespace crewdesk {

// The operations FaultFiles counts and can make fail. close and processNumber cannot fail
// and are not counted.
enum class FileOperation : std::uint8_t {
    resolveName,
    entry,
    checkWritable,
    names,
    openExisting,
    createExclusive,
    length,
    read,
    write,
    flush,
    copyAttributes,
    lock,
    remove,
    renameReplacing,
    linkNoReplace,
    exchange,
    replaceKeepingBackup,
    flushDirectory,
    bindDirectory,
};

// The failures a real disk gives a save: full, failing, read-only, forbidden.
inline constexpr FileFault diskFaults[] = {FileFault::noSpace, FileFault::ioError,
                                           FileFault::readOnlyMedium, FileFault::noPermission};

// What nothing in the program catches: the process is gone, in the middle of a file
// operation that never happens.
struct ProcessKilled {};

// Wraps another FileSystem and makes chosen operations fail the way a real disk does, so a
// test can fail each operation of a save in turn, or stop the run at it as a kill would.
// A failing operation raises what its contract says (FileOpenError for resolveName,
// openExisting and bindDirectory, InternalError for the rest) with the chosen fault, and
// leaves the inner file system untouched, except that a write failing for want of space
// first writes half of its bytes, as a full disk does. Until told to fail or kill it
// passes everything on.
class FaultFiles final : public FileSystem {
  public:
    explicit FaultFiles(FileSystem& inner) : inner_(inner) {}

    // Operation number `number` (1 for the first counted since the last resetCount) fails.
    void failOperationNumber(int number, FileFault fault);
    void failEvery(FileOperation operation, FileFault fault);
    // No operation fails any more, as on a disk that has been mended.
    void clearFailures();
    // Operation number `number` never happens: ProcessKilled is thrown on entering it.
    void killAtOperationNumber(int number) { killAt_ = number; }
    // Called on entering each counted operation with its number, before it fails or runs:
    // a test acts there as another process would, between two of the program's steps.
    void setBeforeOperation(std::function<void(FileOperation, int)> hook) {
        beforeOperation_ = std::move(hook);
    }
    // Exchange answers false, as on a file system without RENAME_EXCHANGE.
    void setExchangeSupported(bool supported) { exchangeSupported_ = supported; }
    // linkNoReplace answers false, as on a file system without hard links.
    void setLinksSupported(bool supported) { linksSupported_ = supported; }
    // lock answers unsupported, as on a file system without locks.
    void setLocksSupported(bool supported) { locksSupported_ = supported; }

    int operationCount() const { return static_cast<int>(log_.size()); }
    const std::vector<FileOperation>& operationLog() const { return log_; }
    void resetCount() { log_.clear(); }

    std::string resolveName(const std::string& name) override;
    Entry entry(const std::string& name) override;
    // Passed on, neither counted nor failed: where a link leads is the inner layer's to say.
    std::optional<LinkTarget> linkTarget(const std::string& name) override {
        return inner_.linkTarget(name);
    }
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
    void close(Handle file) noexcept override { inner_.close(file); }
    void remove(const std::string& name) override;
    void renameReplacing(const std::string& from, const std::string& to) override;
    bool linkNoReplace(const std::string& from, const std::string& to) override;
    bool exchange(const std::string& a, const std::string& b) override;
    bool replaceKeepingBackup(const std::string& from, const std::string& to,
                              const std::string& backup) override;
    void flushDirectory() override;
    void bindDirectory(const std::string& directory) override;
    std::string fullPathOf(const std::string& name) const override {
        return inner_.fullPathOf(name);
    }
    unsigned long processNumber() const override { return inner_.processNumber(); }

  private:
    // Counts the operation; the failure it is to suffer, if any.
    const FileFault* begin(FileOperation operation);
    [[noreturn]] static void raise(FileOperation operation, FileFault fault);
    void check(FileOperation operation);

    FileSystem& inner_;
    std::vector<FileOperation> log_;
    std::map<int, FileFault> failingNumbers_;
    std::map<FileOperation, FileFault> failingOperations_;
    std::function<void(FileOperation, int)> beforeOperation_;
    bool exchangeSupported_ = true;
    bool linksSupported_ = true;
    bool locksSupported_ = true;
    int killAt_ = 0;  // 0: no kill
};

// The operation's name, for the traces of tests.
const char* operationName(FileOperation operation);

}  // namespace crewdesk
