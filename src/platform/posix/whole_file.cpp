/*
 * Binary streams carry whole files, while stat, lstat and realpath classify and resolve paths; a
 * failed system call shows only in the return value.
 */
#include "platform/posix/whole_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace crewdesk {

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // After a failed open this writes nothing and the stream stays failed.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace crewdesk

namespace crewdesk {

PathKind pathKind(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return PathKind::missing;
    }
    if (S_ISDIR(status.st_mode)) {
        return PathKind::directory;
    }
    return S_ISREG(status.st_mode) ? PathKind::file : PathKind::other;
}

std::string linkFollowed(const std::string& path) {
    struct stat status {};
    // lstat sees the link itself and pathKind its target, so dangling links and links to folders
    // come back unchanged.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
        pathKind(path) != PathKind::file) {
        return path;
    }
    // Given null, realpath allocates the result, which is freed below once copied.
    char* const real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    std::string followed(real);
    std::free(real);
    return followed;
}

bool printToStandardOutput(std::string_view text) {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Without the flush, a failure on still-buffered text would go unseen.
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

}  // namespace crewdesk
