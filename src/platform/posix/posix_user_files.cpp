#include "platform/posix/posix_user_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/posix/file_calls.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under Node, the process's own environment, which Emscripten's getenv does not see (it
// answers a made-up one whose HOME, with the real file system, is a real path); -1 where
// there is no Node or no such variable, else the value's length, written to out when it
// fits.
// clang-format off
EM_JS(int, crewdesk_node_environment, (const char* name, char* out, int size), {
    if (typeof process !== 'object' || !process.env) return -1;
    var value = process.env[UTF8ToString(name)];
    if (value === undefined) return -1;
    stringToUTF8(value, out, size);
    return lengthBytesUTF8(value);
});
// clang-format on
#endif

namespace crewdesk {

namespace {

// An environment variable's value; none when it is not set.
std::optional<std::string> environmentValue(const char* name) {
#ifdef __EMSCRIPTEN__
    std::string node(256, '\0');
    int length = crewdesk_node_environment(name, node.data(), static_cast<int>(node.size()));
    if (length >= static_cast<int>(node.size())) {
        node.resize(static_cast<std::size_t>(length) + 1);
        length = crewdesk_node_environment(name, node.data(), static_cast<int>(node.size()));
    }
    if (length >= 0) {
        node.resize(static_cast<std::size_t>(length));
        return node;
    }
#endif
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// No file of the program's own is ever this long; anything longer is not one.
constexpr off_t longestUserFile = 16 << 20;
// Private names tried before a write gives up: each belongs to a process that died
// between making it and renaming it, with this process's number.
constexpr int privateNameTries = 64;

// mkdir -p, each level it makes for the user alone.
bool makeFolder(const std::string& path) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string level = path.substr(0, end);
        if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
    }
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

namespace {

// The folder an XDG variable names (an absolute path; a relative one is ignored, as the
// XDG rules say), else `fallback` under the home folder; empty when neither is found.
std::string xdgFolder(const char* xdgHome, const char* home, const char* fallback) {
    if (xdgHome != nullptr && xdgHome[0] == '/') {
        return xdgHome;
    }
    std::string homeFolder = home != nullptr && home[0] == '/' ? home : "";
    if (homeFolder.empty()) {
        const passwd* entry = ::getpwuid(::getuid());
        if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
            return {};
        }
        homeFolder = entry->pw_dir;
    }
    return homeFolder + fallback;
}

std::string under(const std::string& folder, const char* path) {
    return folder.empty() ? folder : folder + path;
}

}  // namespace

std::string userStateFolder(const char* xdgStateHome, const char* home) {
    return under(xdgFolder(xdgStateHome, home, "/.local/state"), "/crewdesk");
}

std::string userHistoryFolder(const char* xdgDataHome, const char* home) {
    return under(xdgFolder(xdgDataHome, home, "/.local/share"), "/crewdesk/history");
}

PosixUserFiles::PosixUserFiles(std::string stateFolder, std::string historyFolder)
    : stateFolder_(std::move(stateFolder)), historyFolder_(std::move(historyFolder)) {}

PosixUserFiles::PosixUserFiles() {
    const std::optional<std::string> stateHome = environmentValue("XDG_STATE_HOME");
    const std::optional<std::string> dataHome = environmentValue("XDG_DATA_HOME");
    const std::optional<std::string> home = environmentValue("HOME");
    const char* homePath = home ? home->c_str() : nullptr;
    stateFolder_ = userStateFolder(stateHome ? stateHome->c_str() : nullptr, homePath);
    historyFolder_ = userHistoryFolder(dataHome ? dataHome->c_str() : nullptr, homePath);
}

int PosixUserFiles::openFolder(Folder folder, bool make) const {
    std::string path;
    switch (folder) {
        case Folder::state:
            path = stateFolder_;
            break;
        case Folder::history:
            path = historyFolder_;
            break;
    }
    if (path.empty() || (make && !makeFolder(path))) {
        return -1;
    }
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool PosixUserFiles::write(Folder folder, std::string_view name,
                           std::span<const std::uint8_t> bytes) {
    if (!isUserFileName(name)) {
        return false;
    }
    const Descriptor directory(openFolder(folder, true));
    if (directory.get() < 0) {
        return false;
    }
    const std::string target(name);
    for (int attempt = 0; attempt < privateNameTries; ++attempt) {
        // Begins with '.', which no name of a user file does.
        const std::string privateName = "." + target + "." + std::to_string(processId()) + "-" +
                                        std::to_string(attempt) + ".tmp";
        const int fd = ::openat(directory.get(), privateName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            return false;
        }
        const bool written = writeAll(fd, bytes);
        const bool closed = ::close(fd) == 0;
        if (written && closed &&
            ::renameat(directory.get(), privateName.c_str(), directory.get(), target.c_str()) ==
                0) {
            return true;
        }
        ::unlinkat(directory.get(), privateName.c_str(), 0);
        return false;
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> PosixUserFiles::read(Folder folder,
                                                              std::string_view name) {
    if (!isUserFileName(name)) {
        return std::nullopt;
    }
    const Descriptor directory(openFolder(folder, false));
    if (directory.get() < 0) {
        return std::nullopt;
    }
    const Descriptor file(::openat(directory.get(), std::string(name).c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > longestUserFile) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

bool PosixUserFiles::remove(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return false;
    }
    const Descriptor directory(openFolder(folder, false));
    if (directory.get() < 0) {
        return errno == ENOENT;  // no folder: no file either
    }
    return ::unlinkat(directory.get(), std::string(name).c_str(), 0) == 0 || errno == ENOENT;
}

}  // namespace crewdesk
