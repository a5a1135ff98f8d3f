#include "platform/window/open_path.h"

#include <algorithm>

#include "core/file_name.h"

namespace crewdesk {

namespace {

constexpr std::string_view saveExtension = ".BSG";
constexpr std::size_t promptLength = 8;  // what the file-name prompt takes

bool promptTakes(char c) {
    return static_cast<unsigned char>(c) >= 33;
}

}  // namespace

PathMeaning interpretPath(const std::string& path, PathKind kind) {
    switch (kind) {
        case PathKind::missing:
            return PathRefused{"no such file or directory"};
        case PathKind::directory:
            return StartDirectory{path};
        case PathKind::other:
            return PathRefused{"not a directory or a *.BSG file"};
        case PathKind::file:
            break;
    }
    const std::size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash);
    if (directory.empty()) {
        directory = "/";
    }
    if (fileName.size() <= saveExtension.size() ||
        !equalIgnoringAsciiCase(
            std::string_view(fileName).substr(fileName.size() - saveExtension.size()),
            saveExtension)) {
        return PathRefused{"not a directory or a *.BSG file"};
    }
    std::string name = fileName.substr(0, fileName.size() - saveExtension.size());
    if (name.size() > promptLength) {
        return PathRefused{"the name " + name +
                           " is longer than the 8 characters the file-name prompt takes"};
    }
    if (!std::all_of(name.begin(), name.end(), promptTakes)) {
        return PathRefused{
            "the name holds a blank or a control character, which the "
            "file-name prompt does not take"};
    }
    return OpenRequest{std::move(directory), std::move(name)};
}

std::optional<OpenRequest> openRequestForDrop(const std::string& path, PathKind kind) {
    PathMeaning meaning = interpretPath(path, kind);
    if (OpenRequest* request = std::get_if<OpenRequest>(&meaning)) {
        return std::move(*request);
    }
    return std::nullopt;
}

}  // namespace crewdesk
