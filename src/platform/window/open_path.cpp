#include "platform/window/open_path.h"

#include <algorithm>

#include "core/file_name.h"
#include "core/text_encoding.h"

namespace crewdesk {

namespace {

constexpr std::string_view saveExtension = ".BSG";
constexpr std::size_t promptLength = 8;  // what the file-name prompt takes

bool promptTakes(char c) {
    return static_cast<unsigned char>(c) >= 33;
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A path's last part and the directory that holds it.
struct PathParts {
    std::string directory;
    std::string fileName;
};

PathParts splitPath(const std::string& path, PathStyle style) {
    const bool windows = style == PathStyle::windows;
    const std::size_t separator = path.find_last_of(windows ? "\\/" : "/");
    // "C:" is a drive, not a part of the name.
    const bool drive = windows && path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0]);
    if (separator == std::string::npos) {
        if (drive) {
            return {path.substr(0, 2) + ".", path.substr(2)};
        }
        return {".", path};
    }
    std::string directory = path.substr(0, separator);
    if (directory.empty() || (drive && separator == 2)) {
        directory = path.substr(0, separator + 1);  // the root, separator and all
    }
    return {std::move(directory), path.substr(separator + 1)};
}

}  // namespace

PathMeaning interpretPath(const std::string& path, PathKind kind, PathStyle style) {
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
    auto [directory, fileName] = splitPath(path, style);
    if (fileName.size() <= saveExtension.size() ||
        !equalIgnoringAsciiCase(
            std::string_view(fileName).substr(fileName.size() - saveExtension.size()),
            saveExtension)) {
        return PathRefused{"not a directory or a *.BSG file"};
    }
    // The prompt's text of the name: its characters, converted from the system's UTF-8
    // (or taken as the code page 437 bytes a DOS program left, when not UTF-8).
    const std::string stem = fileName.substr(0, fileName.size() - saveExtension.size());
    const std::string shown = readableName(stem);
    const Cp437Name converted = cp437FromName(stem);
    if (converted.lacking) {
        std::string character;
        appendUtf8(character, *converted.lacking);
        return PathRefused{"the name " + shown + " holds " + character +
                           ", which the file-name prompt does not take"};
    }
    std::string name = converted.text;
    if (name.size() > promptLength) {
        return PathRefused{"the name " + shown +
                           " is longer than the 8 characters the file-name prompt takes"};
    }
    if (!std::all_of(name.begin(), name.end(), promptTakes)) {
        return PathRefused{
            "the name holds a blank or a control character, which the "
            "file-name prompt does not take"};
    }
    return OpenRequest{std::move(directory), std::move(name)};
}

std::optional<OpenRequest> openRequestForDrop(const std::string& path, PathKind kind,
                                              PathStyle style) {
    PathMeaning meaning = interpretPath(path, kind, style);
    if (OpenRequest* request = std::get_if<OpenRequest>(&meaning)) {
        return std::move(*request);
    }
    return std::nullopt;
}

}  // namespace crewdesk
