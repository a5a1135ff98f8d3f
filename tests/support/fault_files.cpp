/*
 * Puts planned failures in front of another file system. Each counted call enters begin, which
 * logs it, runs the hook, then picks between a kill, a fault and neither; raise turns a fault into
 * an exception, and with neither the call goes on to inner_. The log doubles as the counter, so an
 * operation's number is the log's length once it has been added.
 */
#include "support/fault_files.h"

#include <array>
#include <string>

#include "core/errors.h"

namespace crewdesk {

namespace {

// Indexed by the value of FileOperation, so the order must be that of the enum. A new enumerator
// needs its name at the same place and a larger size here.
constexpr std::array<const char*, 19> operationNames = {
    "resolveName",
    "entry",
    "checkWritable",
    "names",
    "openExisting",
    "createExclusive",
    "length",
    "read",
    "write",
    "flush",
    "copyAttributes",
    "lock",
    "remove",
    "renameReplacing",
    "linkNoReplace",
    "exchange",
    "replaceKeepingBackup",
    "flushDirectory",
    "bindDirectory",
};

}  // namespace

const char* operationName(FileOperation operation) {
    // write has the value 8 and so finds the ninth name; at() throws std::out_of_range for a value
    // beyond the table.
    return operationNames.at(static_cast<std::size_t>(operation));
}

void FaultFiles::failOperationNumber(int number, FileFault fault) {
    // The entry is not used up when it strikes: after resetCount the same number fails again.
    failingNumbers_[number] = fault;
}

void FaultFiles::failEvery(FileOperation operation, FileFault fault) {
    failingOperations_[operation] = fault;
}

void FaultFiles::clearFailures() {
    // The kill, the hook, the log and the supported switches stay as they were.
    failingNumbers_.clear();
    failingOperations_.clear();
}

const FileFault* FaultFiles::begin(FileOperation operation) {
    log_.push_back(operation);
    // The hook runs before the lookups below, so a failure it plans for this very number already
    // takes effect.
    if (beforeOperation_) {
        beforeOperation_(operation, operationCount());
    }
    // Tested before the planned faults, so a kill wins over a failure of the same operation.
    if (operationCount() == killAt_) {
        throw ProcessKilled{};
    }
    if (const auto byNumber = failingNumbers_.find(operationCount());
        byNumber != failingNumbers_.end()) {
        // A fault planned by number is preferred to one planned by kind. The pointer leads into
        // the map and lasts until clearFailures, so callers use it at once.
        return &byNumber->second;
    }
    if (const auto byKind = failingOperations_.find(operation);
        byKind != failingOperations_.end()) {
        return &byKind->second;
    }
    return nullptr;
}

void FaultFiles::raise(FileOperation operation, FileFault fault) {
    const std::string what = std::string("injected failure of ") + operationName(operation) +
                             ", fault " + std::to_string(static_cast<int>(fault));
    if (operation == FileOperation::resolveName || operation == FileOperation::openExisting ||
        operation == FileOperation::bindDirectory) {
        throw FileOpenError(what, fault);
    }
    throw InternalError(what, fault);
}

void FaultFiles::check(FileOperation operation) {
    // raise never returns, so coming back from check means that the operation may go ahead.
    if (const FileFault* fault = begin(operation)) {
        raise(operation, *fault);
    }
}

std::string FaultFiles::resolveName(const std::string& name) {
    check(FileOperation::resolveName);
    return inner_.resolveName(name);
}

FileSystem::Entry FaultFiles::entry(const std::string& name) {
    check(FileOperation::entry);
    return inner_.entry(name);
}

void FaultFiles::checkWritable(const std::string& name) {
    check(FileOperation::checkWritable);
    inner_.checkWritable(name);
}

bool FaultFiles::names(const std::string& name, Handle file) {
    check(FileOperation::names);
    return inner_.names(name, file);
}

FileSystem::Handle FaultFiles::openExisting(const std::string& name) {
    check(FileOperation::openExisting);
    return inner_.openExisting(name);
}

FileSystem::Handle FaultFiles::createExclusive(const std::string& name) {
    check(FileOperation::createExclusive);
    return inner_.createExclusive(name);
}

std::int64_t FaultFiles::length(Handle file) {
    check(FileOperation::length);
    return inner_.length(file);
}

std::size_t FaultFiles::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    check(FileOperation::read);
    return inner_.read(file, offset, out);
}

void FaultFiles::write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) {
    // Calls begin itself instead of check, because the fault must be known before the exception is
    // thrown.
    if (const FileFault* fault = begin(FileOperation::write)) {
        if (*fault == FileFault::noSpace) {
            // The half is rounded down: of 5 bytes 2 arrive, of a single byte none.
            inner_.write(file, offset, data.first(data.size() / 2));
        }
        raise(FileOperation::write, *fault);
    }
    inner_.write(file, offset, data);
}

void FaultFiles::flush(Handle file) {
    check(FileOperation::flush);
    inner_.flush(file);
}

bool FaultFiles::copyAttributes(Handle from, Handle to) {
    check(FileOperation::copyAttributes);
    return inner_.copyAttributes(from, to);
}

FileSystem::Lock FaultFiles::lock(Handle file) {
    check(FileOperation::lock);
    // Without support the inner file system is not asked and no lock is held, yet the call has
    // been counted and could fail.
    return locksSupported_ ? inner_.lock(file) : Lock::unsupported;
}

void FaultFiles::remove(const std::string& name) {
    check(FileOperation::remove);
    inner_.remove(name);
}

void FaultFiles::renameReplacing(const std::string& from, const std::string& to) {
    check(FileOperation::renameReplacing);
    inner_.renameReplacing(from, to);
}

bool FaultFiles::linkNoReplace(const std::string& from, const std::string& to) {
    check(FileOperation::linkNoReplace);
    // Without support the && stops before the inner call, so no name is made.
    return linksSupported_ && inner_.linkNoReplace(from, to);
}

bool FaultFiles::exchange(const std::string& a, const std::string& b) {
    check(FileOperation::exchange);
    return exchangeSupported_ && inner_.exchange(a, b);
}

bool FaultFiles::replaceKeepingBackup(const std::string& from, const std::string& to,
                                      const std::string& backup) {
    check(FileOperation::replaceKeepingBackup);
    return inner_.replaceKeepingBackup(from, to, backup);
}

void FaultFiles::flushDirectory() {
    check(FileOperation::flushDirectory);
    inner_.flushDirectory();
}

void FaultFiles::bindDirectory(const std::string& directory) {
    check(FileOperation::bindDirectory);
    inner_.bindDirectory(directory);
}

}  // namespace crewdesk
