#include "support/fault_files.h"

#include <array>
#include <string>

#include "core/errors.h"

namespace crewdesk {

namespace {

constexpr std::array<const char*, 13> operationNames = {
    "resolveName",     "open",          "length",   "read",
    "write",           "flush",         "remove",   "renameNoReplace",
    "renameReplacing", "linkNoReplace", "exchange", "flushDirectory",
    "bindDirectory",
};

constexpr std::array<const char*, 3> failureTexts = {
    "No space left on device",
    "Input/output error",
    "Read-only file system",
};

}  // namespace

void FaultFiles::failOperationNumber(int number, FileFailure failure) {
    failingNumbers_[number] = failure;
}

void FaultFiles::failEvery(FileOperation operation, FileFailure failure) {
    failingOperations_[operation] = failure;
}

const FileFailure* FaultFiles::begin(FileOperation operation) {
    log_.push_back(operation);
    if (operationCount() == killAt_) {
        throw ProcessKilled{};
    }
    if (const auto byNumber = failingNumbers_.find(operationCount());
        byNumber != failingNumbers_.end()) {
        return &byNumber->second;
    }
    if (const auto byKind = failingOperations_.find(operation);
        byKind != failingOperations_.end()) {
        return &byKind->second;
    }
    return nullptr;
}

void FaultFiles::raise(FileOperation operation, FileFailure failure) {
    const std::string what = std::string("injected failure of ") +
                             operationNames[static_cast<std::size_t>(operation)] + ": " +
                             failureTexts[static_cast<std::size_t>(failure)];
    if (operation == FileOperation::resolveName || operation == FileOperation::open ||
        operation == FileOperation::bindDirectory) {
        throw FileOpenError(what);
    }
    throw InternalError(what);
}

void FaultFiles::check(FileOperation operation) {
    if (const FileFailure* failure = begin(operation)) {
        raise(operation, *failure);
    }
}

std::string FaultFiles::resolveName(const std::string& name) {
    check(FileOperation::resolveName);
    return inner_.resolveName(name);
}

FileSystem::Handle FaultFiles::open(const std::string& name, bool truncate) {
    check(FileOperation::open);
    return inner_.open(name, truncate);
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
    if (const FileFailure* failure = begin(FileOperation::write)) {
        if (*failure == FileFailure::noSpace) {
            inner_.write(file, offset, data.first(data.size() / 2));
        }
        raise(FileOperation::write, *failure);
    }
    inner_.write(file, offset, data);
}

void FaultFiles::flush(Handle file) {
    check(FileOperation::flush);
    inner_.flush(file);
}

void FaultFiles::remove(const std::string& name) {
    check(FileOperation::remove);
    inner_.remove(name);
}

void FaultFiles::renameNoReplace(const std::string& from, const std::string& to) {
    check(FileOperation::renameNoReplace);
    inner_.renameNoReplace(from, to);
}

void FaultFiles::renameReplacing(const std::string& from, const std::string& to) {
    check(FileOperation::renameReplacing);
    inner_.renameReplacing(from, to);
}

bool FaultFiles::linkNoReplace(const std::string& from, const std::string& to) {
    check(FileOperation::linkNoReplace);
    return linksSupported_ && inner_.linkNoReplace(from, to);
}

bool FaultFiles::exchange(const std::string& a, const std::string& b) {
    check(FileOperation::exchange);
    return exchangeSupported_ && inner_.exchange(a, b);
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
