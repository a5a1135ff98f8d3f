/*
 * Serves a file interface from a browser directory by keeping a whole copy of each open file in
 * memory. Opening reads the file once; reads and writes then touch only the copy, and a flush or
 * close puts it back whole. Calls to the page wait for the browser and answer a negative number or
 * a null pointer on failure, which is turned into an exception carrying the browser's reason.
 * Files are reached by directory number and name, so the number must not move under open handles.
 * The size and time last seen with each handle show whether something else has changed its file
 * since.
 */
#include "platform/web/web_directory_files.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/file_name.h"
#include "core/text_encoding.h"
#include "platform/web/dom_error_fault.h"

// The page's side, crewdeskPage.directory (page/directory.js); each call awaits the
// browser. A failure answers -1, its DOMException's name then told by crewdesk_dir_error.
// The bodies are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(char*, crewdesk_dir_error, (), {
    const name = crewdeskPage.directory.lastError();
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
EM_JS(int, crewdesk_dir_chosen, (), { return crewdeskPage.chosenDirectory(); });
// The mask drops the top bit, so the number fits a C++ int without turning negative: 0xffffffff
// becomes 0x7fffffff. A negative one would be sign-extended when the constructor makes it an
// unsigned long.
EM_JS(int, crewdesk_tab_number, (), {
    const number = new Uint32Array(1);
    crypto.getRandomValues(number);
    return number[0] & 0x7fffffff;
});
EM_JS(void, crewdesk_dir_bound, (int dir), { crewdeskPage.directoryBound(dir); });
// 0: nothing, 1: a file (its size and time in *stamp), 2: anything else.
EM_ASYNC_JS(int, crewdesk_dir_stat, (int dir, const char* name, double* stamp), {
    try {
        const found = await crewdeskPage.directory.stat(dir, UTF8ToString(name));
        if (found === null) {
            return 0;
        }
        if (found.kind !== 'file') {
            return 2;
        }
        // The pointer is a byte address while HEAPF64 counts in doubles of eight bytes, hence the
        // shift: address 1024 is element 128, and the second double is element 129. Every other
        // answer leaves the stamp untouched, so the caller sets it beforehand.
        HEAPF64[stamp >> 3] = found.size;
        HEAPF64[(stamp >> 3) + 1] = found.lastModified;
        return 1;
    } catch (error) {
        return -1;
    }
});
// The file's bytes, in memory of the program's own (*bytes, to free), and its time.
EM_ASYNC_JS(int, crewdesk_dir_read, (int dir, const char* name, std::uint8_t** bytes,
                                     double* modified), {
    try {
        const file = await crewdeskPage.directory.read(dir, UTF8ToString(name));
        // An empty file still gets a block of one byte, so the caller has something to free
        // whatever the length. HEAPU8 is used only after _malloc, because growing the memory
        // replaces the heap views.
        const at = _malloc(Math.max(1, file.bytes.length));
        HEAPU8.set(file.bytes, at);
        HEAPU32[bytes >> 2] = at;
        HEAPF64[modified >> 3] = file.lastModified;
        return file.bytes.length;
    } catch (error) {
        return -1;
    }
});
// Written whole; its size and time then in *stamp.
EM_ASYNC_JS(int, crewdesk_dir_write, (int dir, const char* name, const std::uint8_t* bytes,
                                      int size, double* stamp), {
    try {
        // slice makes a copy of the bytes. A view into the heap could be detached if the memory
        // grew while the write is awaited.
        const data = HEAPU8.slice(bytes, bytes + size);
        const found = await crewdeskPage.directory.write(dir, UTF8ToString(name), data);
        HEAPF64[stamp >> 3] = found.size;
        HEAPF64[(stamp >> 3) + 1] = found.lastModified;
        return 1;
    } catch (error) {
        return -1;
    }
});
// 1: made, 0: the name was taken.
EM_ASYNC_JS(int, crewdesk_dir_create, (int dir, const char* name), {
    try {
        return (await crewdeskPage.directory.createNew(dir, UTF8ToString(name))) ? 1 : 0;
    } catch (error) {
        return -1;
    }
});
EM_ASYNC_JS(int, crewdesk_dir_remove, (int dir, const char* name), {
    try {
        await crewdeskPage.directory.remove(dir, UTF8ToString(name));
        return 1;
    } catch (error) {
        return -1;
    }
});
// The size and time of `to` afterwards in *stamp.
EM_ASYNC_JS(int, crewdesk_dir_move, (int dir, const char* from, const char* to, double* stamp), {
    try {
        const found = await crewdeskPage.directory.move(dir, UTF8ToString(from), UTF8ToString(to));
        HEAPF64[stamp >> 3] = found.size;
        HEAPF64[(stamp >> 3) + 1] = found.lastModified;
        return 1;
    } catch (error) {
        return -1;
    }
});
// The names of the directory's entries, each ended by a '/' (which no name holds), in
// memory to free.
EM_ASYNC_JS(char*, crewdesk_dir_list, (int dir, int* size), {
    try {
        const entries = await crewdeskPage.directory.names(dir);
        // Entries A.SAV and b become "A.SAV/b/", with a size of 8. An empty directory gives size 0
        // and still a block to free, so a null pointer means failure alone.
        const names = entries.map((name) => name + '/').join(String());
        const length = lengthBytesUTF8(names);
        const text = _malloc(length + 1);
        stringToUTF8(names, text, length + 1);
        HEAP32[size >> 2] = length;
        return text;
    } catch (error) {
        return 0;
    }
});
// clang-format on

namespace crewdesk {

namespace {

constexpr const char* ownDirectory = "/crewdesk";
// Followed by the folder's number in decimal digits; bindDirectory takes it apart.
constexpr const char* folderPrefix = "/crewdesk/folder/";

// Throws the failure of the page call just made as the error type the caller picks: FileOpenError
// where a file is being found or opened, InternalError elsewhere. The message and the fault are
// both made from the reason before its memory is freed.
template <typename Error>
[[noreturn]] void fail(const std::string& what, const std::string& name) {
    char* reason = crewdesk_dir_error();
    const std::string text = what + " " + name + " (" + reason + ")";
    const FileFault fault = faultOfDomError(reason);
    std::free(reason);
    throw Error(text, fault);
}

// What the directory holds under a name at one moment. Size and time mean something only for kind
// 1; for the other kinds they stay 0.
struct Looked {
    int kind;  // as crewdesk_dir_stat answers
    std::int64_t size;
    double modified;
};

// A failed look throws, so callers see only the kinds 0, 1 and 2 and need not test for a negative
// one.
Looked look(int dir, const std::string& name) {
    double stamp[2] = {0, 0};
    const int kind = crewdesk_dir_stat(dir, name.c_str(), stamp);
    if (kind < 0) {
        fail<InternalError>("cannot look at", name);
    }
    return {kind, static_cast<std::int64_t>(stamp[0]), stamp[1]};
}

// A name of the directory itself, or FileOpenError (nameRefused).
void requireName(const std::string& name) {
    requirePlainFileName(name);
}

}  // namespace

// Drawn at random rather than counted, as tabs share no counter here; two of them are unlikely to
// get the same number.
WebDirectoryFiles::WebDirectoryFiles()
    : processNumber_(static_cast<unsigned long>(crewdesk_tab_number())) {}

// The page's choice is taken up only while no file is open. Handles keep a name but no directory,
// and writeWhole writes to bound_, so a switch in between would put a file's bytes into another
// folder. If the page moves from 0 to 2 while a handle is open, this still answers 0; the first
// call after the last close answers 2.
int WebDirectoryFiles::directory() {
    if (openFiles_.empty()) {
        const int chosen = crewdesk_dir_chosen();
        if (chosen != bound_) {
            bound_ = chosen;
            crewdesk_dir_bound(bound_);
        }
    }
    return bound_;
}

// Every method that takes a handle, except close, comes through here, so a handle never given out
// or already closed throws notOpen.
WebDirectoryFiles::OpenFile& WebDirectoryFiles::openFile(Handle file) {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        throw FileOpenError("file not open", FileFault::notOpen);
    }
    return found->second;
}

// Handles count upwards and a closed one is not given out again, so a stale handle fails in
// openFile instead of reaching a newer file.
FileSystem::Handle WebDirectoryFiles::adopt(OpenFile file) {
    const Handle handle = nextHandle_++;
    openFiles_.emplace(handle, std::move(file));
    return handle;
}

// Finds the directory's own spelling of a name. A name that matches nothing comes back unchanged,
// so the answer does not prove that the file exists.
std::string WebDirectoryFiles::resolveName(const std::string& name) {
    requireName(name);
    int size = 0;
    char* listed = crewdesk_dir_list(directory(), &size);
    if (listed == nullptr) {
        fail<FileOpenError>("cannot read the directory for", name);
    }
    // As the other layers: the name in UTF-8, then in its own bytes, then ignoring case.
    NameLookup lookup = NameLookup::of(name);
    // A view of the page's block, not a copy: the block may be freed only after the loop.
    const std::string_view all(listed, static_cast<std::size_t>(size));
    for (std::size_t at = 0; at < all.size();) {
        // With "A.SAV/b/" the first '/' is at 5, giving A.SAV and a next start of 6; the second is
        // at 7, giving b and a start of 8, the size, which ends the loop.
        const std::size_t end = all.find('/', at);
        const std::string entry(all.substr(at, end - at));
        at = end == std::string_view::npos ? all.size() : end + 1;
        lookup.see(entry, readableName(entry));
    }
    std::free(listed);
    if (std::optional<std::string> exact = lookup.exact()) {
        return *std::move(exact);
    }
    const std::vector<std::string>& matches = lookup.caseMatches();
    if (matches.empty()) {
        return name;
    }
    // Two files that differ only in case, neither spelled as asked, leave no way to choose, and a
    // guess could open the wrong one.
    if (matches.size() > 1) {
        throw FileOpenError("several files match " + name, FileFault::ambiguousName);
    }
    return matches.front();
}

FileSystem::Entry WebDirectoryFiles::entry(const std::string& name) {
    requireName(name);
    switch (look(directory(), name).kind) {
        case 0:
            return Entry::missing;
        case 1:
            return Entry::plainFile;
        default:
            return Entry::other;
    }
}

std::optional<FileSystem::LinkTarget> WebDirectoryFiles::linkTarget(const std::string& name) {
    requireName(name);
    return std::nullopt;  // a browser's directories have no symbolic links
}

void WebDirectoryFiles::checkWritable(const std::string& name) {
    requireName(name);
    // The page's own directory is always; a folder asks its permission when picked, and a
    // permission withdrawn since shows in the write itself.
}

// Tells whether the name still leads to the file this handle was opened on. Both the handle's name
// and the size and time last seen must agree, so a write from elsewhere that changes either
// answers false. Edits still in memory play no part. bound_ is used directly because an open
// handle keeps directory() from changing it.
bool WebDirectoryFiles::names(const std::string& name, Handle file) {
    const OpenFile& open = openFile(file);
    if (open.name != name) {
        return false;
    }
    const Looked now = look(bound_, name);
    return now.kind == 1 && Stamp{now.size, now.modified} == open.seen;
}

// Reads the whole file at once; later changes in the browser's directory do not reach the handle's
// bytes.
FileSystem::Handle WebDirectoryFiles::openExisting(const std::string& name) {
    requireName(name);
    const int dir = directory();
    const Looked found = look(dir, name);
    if (found.kind == 0) {
        throw FileOpenError("no file " + name, FileFault::notFound);
    }
    if (found.kind != 1) {
        throw FileOpenError("not a plain file: " + name, FileFault::notPlainFile);
    }
    std::uint8_t* bytes = nullptr;
    double modified = 0;
    const int size = crewdesk_dir_read(dir, name.c_str(), &bytes, &modified);
    if (size < 0) {
        fail<FileOpenError>("cannot read", name);
    }
    // The stamp comes from the read itself, not from the look before it. Had the file changed
    // between the two, the look's stamp would not belong to these bytes.
    OpenFile file{name, std::vector<std::uint8_t>(bytes, bytes + size), {size, modified}};
    std::free(bytes);
    return adopt(std::move(file));
}

FileSystem::Handle WebDirectoryFiles::createExclusive(const std::string& name) {
    requireName(name);
    const int dir = directory();
    const int made = crewdesk_dir_create(dir, name.c_str());
    if (made < 0) {
        fail<InternalError>("cannot create", name);
    }
    if (made == 0) {
        throw FileOpenError(name + " exists", FileFault::exists);
    }
    // Looked at again after its making, for the time the browser gave it; without that, names()
    // would take the new file for one changed by another. Nothing is marked unwritten, so closing
    // it untouched writes nothing.
    const Looked found = look(dir, name);
    return adopt({name, {}, {found.size, found.modified}, true, false});
}

// The length of the copy in memory, so it counts writes not yet flushed.
std::int64_t WebDirectoryFiles::length(Handle file) {
    return static_cast<std::int64_t>(openFile(file).bytes.size());
}

std::size_t WebDirectoryFiles::read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) {
    const std::vector<std::uint8_t>& bytes = openFile(file).bytes;
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size()) {
        return 0;
    }
    // A read across the end is cut short: with 10 bytes held, offset 8 and room for 4, it copies 2
    // and returns 2.
    const std::size_t count = std::min(out.size(), bytes.size() - static_cast<std::size_t>(offset));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
    return count;
}

void WebDirectoryFiles::write(Handle file, std::int64_t offset,
                              std::span<const std::uint8_t> data) {
    OpenFile& open = openFile(file);
    if (!open.writable) {
        throw InternalError("opened for reading: " + open.name, FileFault::noPermission);
    }
    const std::size_t end = static_cast<std::size_t>(offset) + data.size();
    // A write beyond the end fills the gap with zeros: 2 bytes written at offset 6 of a 4-byte
    // file make it 8 long, with bytes 4 and 5 zero. A write inside the file never shortens it.
    if (open.bytes.size() < end) {
        open.bytes.resize(end, 0);
    }
    std::copy(data.begin(), data.end(), open.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    // Nothing has reached the browser yet; flush or close writes the file.
    open.unwritten = true;
}

// On failure it throws before touching the stamp or the unwritten mark, so the next flush or close
// tries again. On success the new stamp is recorded, or names() would mistake the program's own
// write for another's.
void WebDirectoryFiles::writeWhole(OpenFile& file) {
    double stamp[2] = {0, 0};
    if (crewdesk_dir_write(bound_, file.name.c_str(), file.bytes.data(),
                           static_cast<int>(file.bytes.size()), stamp) < 0) {
        fail<InternalError>("cannot write", file.name);
    }
    file.seen = {static_cast<std::int64_t>(stamp[0]), stamp[1]};
    file.unwritten = false;
}

void WebDirectoryFiles::flush(Handle file) {
    OpenFile& open = openFile(file);
    if (open.unwritten) {
        writeWhole(open);
    }
}

// The handles are looked up only for the check that both are open.
bool WebDirectoryFiles::copyAttributes(Handle from, Handle to) {
    (void)openFile(from);
    (void)openFile(to);
    return true;  // a browser's files carry none
}

FileSystem::Lock WebDirectoryFiles::lock(Handle file) {
    (void)openFile(file);
    return Lock::unsupported;
}

// An unknown handle is ignored, so closing twice does nothing. The entry is erased even when its
// last write fails, and once no entry is left directory() may follow the page's choice again.
void WebDirectoryFiles::close(Handle file) noexcept {
    const auto found = openFiles_.find(file);
    if (found == openFiles_.end()) {
        return;
    }
    if (found->second.unwritten) {
        try {
            writeWhole(found->second);  // as a system's close keeps what was written
        } catch (const ProgramError&) {
            // Nothing to tell it to: a flush is where a caller hears of a failed write.
        }
    }
    openFiles_.erase(found);
}

void WebDirectoryFiles::remove(const std::string& name) {
    requireName(name);
    const int dir = directory();
    const Looked found = look(dir, name);
    if (found.kind == 0) {
        throw InternalError("no file " + name, FileFault::notFound);
    }
    if (found.kind != 1) {
        throw InternalError("not a plain file: " + name, FileFault::notPlainFile);
    }
    if (crewdesk_dir_remove(dir, name.c_str()) < 0) {
        fail<InternalError>("cannot remove", name);
    }
}

void WebDirectoryFiles::renameReplacing(const std::string& from, const std::string& to) {
    requireName(from);
    requireName(to);
    const int dir = directory();
    const Looked source = look(dir, from);
    if (source.kind == 0) {
        throw InternalError("no file " + from, FileFault::notFound);
    }
    // The target may be missing or a plain file, which is then replaced; only something else in
    // its place, such as a directory, is refused.
    if (source.kind != 1 || look(dir, to).kind == 2) {
        throw InternalError("not a plain file: " + from + " or " + to, FileFault::notPlainFile);
    }
    // Stands after the checks, so renaming a missing file to itself still throws. Without this
    // return the loop below would clear the names of the file's own handles, as it compares with
    // the target first.
    if (from == to) {
        return;
    }
    double stamp[2] = {0, 0};
    if (crewdesk_dir_move(dir, from.c_str(), to.c_str(), stamp) < 0) {
        fail<InternalError>("cannot rename " + from + " to", to);
    }
    // The handles follow their file to its new name; those of the file it replaced name
    // nothing any more.
    const Stamp moved{static_cast<std::int64_t>(stamp[0]), stamp[1]};
    // The source as it was before the move, to tell which handles were up to date with it.
    const Stamp was{source.size, source.modified};
    for (auto& [handle, open] : openFiles_) {
        if (open.name == to) {
            open.name.clear();
        } else if (open.name == from) {
            // Unwritten edits go along: writeWhole uses this name, so a later flush lands in the
            // renamed file.
            open.name = to;
            // A handle that last saw 100 bytes, where the source had 120 just before the move,
            // keeps its old stamp, and names() goes on answering false for it.
            if (open.seen == was) {
                open.seen = moved;  // else another program's write stays seen as one
            }
        }
    }
}

// After the name checks this and the two methods below answer false with nothing changed in the
// directory.
bool WebDirectoryFiles::linkNoReplace(const std::string& from, const std::string& to) {
    requireName(from);
    requireName(to);
    return false;
}

bool WebDirectoryFiles::exchange(const std::string& a, const std::string& b) {
    requireName(a);
    requireName(b);
    return false;
}

bool WebDirectoryFiles::replaceKeepingBackup(const std::string& from, const std::string& to,
                                             const std::string& backup) {
    requireName(from);
    requireName(to);
    requireName(backup);
    return false;
}

std::string WebDirectoryFiles::fullPathOf(const std::string& name) const {
    return std::string(ownDirectory) + "/" + name;
}

// Turns a path into the page's directory number: "/crewdesk" is 0 and "/crewdesk/folder/3" is 3.
// Any path of another form leaves -1 and throws, with the binding as it was.
void WebDirectoryFiles::bindDirectory(const std::string& directory) {
    int number = -1;
    if (directory == ownDirectory) {
        number = 0;
    } else if (directory.starts_with(folderPrefix)) {
        const std::string digits = directory.substr(std::strlen(folderPrefix));
        // Checked before atoi, which would read "3x" as 3 and an empty string as 0, the page's own
        // directory.
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; })) {
            number = std::atoi(digits.c_str());
        }
    }
    if (number < 0) {
        throw FileOpenError("no directory " + directory, FileFault::notFound);
    }
    bound_ = number;
    crewdesk_dir_bound(bound_);  // the page's choice from now on
}

}  // namespace crewdesk
