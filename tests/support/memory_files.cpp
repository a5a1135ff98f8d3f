#include "support/memory_files.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/file_name.h"

namespace crewdesk {

void MemoryFiles::putFile(const std::string& name, std::vector<std::uint8_t> bytes) {
    entries()[name] = Entry{std::make_shared<Bytes>(std::move(bytes))};
}

void MemoryFiles::putFileIn(const std::string& directory, const std::string& name,
                            std::vector<std::uint8_t> bytes) {
    directories_[directory][name] = Entry{std::make_shared<Bytes>(std::move(bytes))};
}

void MemoryFiles::bindDirectory(const std::string& directory) {
    if (!openFiles_.empty()) {
        throw std::logic_error("a directory bound while a file is open");
    }
    if (!directories_.contains(directory)) {
        throw FileOpenError("no directory '" + directory + "'");
    }
    bound_ = directory;
}

void MemoryFiles::putDirectory(const std::string& name) {
    entries()[name] = Entry{};
}

const std::vector<std::uint8_t>& MemoryFiles::bytes(const std::string& name) const {
    const auto found = entries().find(name);
    if (found == entries().end() || !found->second.isFile()) {
        throw InternalError("no file '" + name + "'");
    }
    return *found->second.data;
}

std::vector<std::string> MemoryFiles::names() const {
    std::vector<std::string> result;
    for (const auto& [name, entry] : entries()) {
        result.push_back(name);
    }
    return result;
}

std::string MemoryFiles::resolveName(const std::string& name) {
    requirePlainFileName(name);
    if (exists(name)) {
        return name;
    }
    std::vector<std::string> matches;
    for (const auto& [candidate, entry] : entries()) {
        if (equalIgnoringAsciiCase(candidate, name)) {
            matches.push_back(candidate);
        }
    }
    if (matches.size() > 1) {
        throw FileOpenError("several files match '" + name + "' ignoring case");
    }
    return matches.empty() ? name : matches.front();
}

FileSystem::Handle MemoryFiles::open(const std::string& name, bool truncate) {
    requirePlainFileName(name);
    const auto found = entries().find(name);
    std::shared_ptr<Bytes> data;
    if (found == entries().end()) {
        data = std::make_shared<Bytes>();
        entries().emplace(name, Entry{data});
    } else if (!found->second.isFile()) {
        throw FileOpenError("not a plain file: '" + name + "'");
    } else if (truncate && sharesBytes(found->first, found->second.data)) {
        // As a hard link: the name gets bytes of its own, the other names keep theirs.
        data = std::make_shared<Bytes>();
        found->second.data = data;
    } else {
        data = found->second.data;
        if (truncate) {
            data->clear();
        }
    }
    const Handle handle = nextHandle_++;
    openFiles_.emplace(handle, std::move(data));
    return handle;
}

bool MemoryFiles::sharesBytes(const std::string& name, const std::shared_ptr<Bytes>& data) const {
    return std::any_of(entries().begin(), entries().end(), [&](const auto& entry) {
        return entry.first != name && entry.second.data == data;
    });
}

MemoryFiles::Entry& MemoryFiles::existingEntry(const std::string& name) {
    requirePlainFileName(name);
    const auto found = entries().find(name);
    if (found == entries().end()) {
        throw InternalError("no such file: '" + name + "'");
    }
    return found->second;
}

MemoryFiles::Bytes& MemoryFiles::openFile(Handle file) {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file " + std::to_string(file) + " is not open");
    }
    return *found->second;
}

std::int64_t MemoryFiles::length(Handle file) {
    return static_cast<std::int64_t>(openFile(file).size());
}

std::size_t MemoryFiles::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    const Bytes& data = openFile(file);
    if (offset < 0) {
        throw InternalError("negative read offset");
    }
    if (offset >= static_cast<std::int64_t>(data.size())) {
        return 0;
    }
    const auto start = static_cast<std::size_t>(offset);
    const std::size_t count = std::min(out.size(), data.size() - start);
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(start), count, out.begin());
    return count;
}

void MemoryFiles::write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) {
    Bytes& contents = openFile(file);
    if (offset < 0 || offset > maximumFileSize ||
        static_cast<std::int64_t>(data.size()) > maximumFileSize - offset) {
        throw InternalError("no space left for file " + std::to_string(file));
    }
    const auto start = static_cast<std::size_t>(offset);
    if (contents.size() < start + data.size()) {
        contents.resize(start + data.size(), 0);
    }
    std::copy(data.begin(), data.end(), contents.begin() + static_cast<std::ptrdiff_t>(start));
}

void MemoryFiles::flush(Handle file) {
    openFile(file);
}

void MemoryFiles::closeAll() noexcept {
    openFiles_.clear();
}

void MemoryFiles::remove(const std::string& name) {
    if (!existingEntry(name).isFile()) {
        throw InternalError("cannot delete the directory '" + name + "'");
    }
    entries().erase(name);
}

void MemoryFiles::renameNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(to);
    Entry moved = existingEntry(from);
    if (exists(to)) {
        throw InternalError("cannot rename '" + from + "' to '" + to + "': it exists");
    }
    entries().erase(from);
    entries().emplace(to, std::move(moved));
}

void MemoryFiles::renameReplacing(const std::string& from, const std::string& to) {
    requirePlainFileName(to);
    Entry moved = existingEntry(from);
    if (from == to) {
        return;
    }
    const auto target = entries().find(to);
    if (target != entries().end() && target->second.isFile() != moved.isFile()) {
        throw InternalError("cannot rename '" + from + "' over '" + to + "'");
    }
    entries().erase(from);
    entries()[to] = std::move(moved);
}

bool MemoryFiles::linkNoReplace(const std::string& from, const std::string& to) {
    requirePlainFileName(to);
    const Entry& source = existingEntry(from);
    if (!source.isFile()) {
        return false;  // as link(2) answers EPERM for a directory
    }
    if (exists(to)) {
        throw InternalError("cannot link '" + from + "' to '" + to + "': it exists");
    }
    entries().emplace(to, Entry{source.data});
    return true;
}

bool MemoryFiles::exchange(const std::string& a, const std::string& b) {
    Entry& first = existingEntry(a);
    Entry& second = existingEntry(b);
    std::swap(first, second);
    return true;
}

}  // namespace crewdesk
