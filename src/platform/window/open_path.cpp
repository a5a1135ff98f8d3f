#include "platform/window/open_path.h"

#include <algorithm>

#include "core/file_name.h"
#include "core/messages.h"
#include "core/text_encoding.h"

namespace crewdesk {

namespace {

constexpr std::string_view saveExtension = ".BSG";
constexpr std::size_t promptLength = 8;  // what the file-name prompt takes

// Without the cast, bytes from 128 up would be negative where char is signed and would be refused;
// as unsigned values they pass.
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
    // In "/A.BSG" the separator is at 0 and in "C:\A.BSG" at 2. Cutting before it would leave ""
    // or "C:", and neither names the root. Elsewhere it is dropped: "saves/A.BSG" gives "saves".
    if (directory.empty() || (drive && separator == 2)) {
        directory = path.substr(0, separator + 1);  // the root, separator and all
    }
    return {std::move(directory), path.substr(separator + 1)};
}

// The message line's words for a name with letters code page 437 lacks: the name as far
// as the line holds it, each such letter a '?'.
std::string notDosNameMessage(std::string_view utf8Stem) {
    std::string shown;
    std::size_t position = 0;
    while (position < utf8Stem.size()) {
        const char32_t character = decodeUtf8(utf8Stem, position).value_or(U'?');
        std::optional<std::uint8_t> code = cp437FromUnicode(character);
        if (!code) {
            code = cp437FromUnicode(foldedCase(character));
        }
        shown.push_back(code && *code >= 32 ? static_cast<char>(*code) : '?');
    }
    const std::size_t room = messages::wipe.size() - messages::notDosName.size();
    if (shown.size() > room) {
        shown.resize(room - 1);
        shown.push_back('~');  // cut short, as DOS cuts a long name
    }
    std::string message(messages::notDosName);
    message += shown;
    message.resize(messages::wipe.size(), ' ');
    return message;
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
                               ", which the file-name prompt does not take",
                           notDosNameMessage(stem)};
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
    if (const PathRefused* refused = std::get_if<PathRefused>(&meaning);
        refused != nullptr && !refused->promptMessage.empty()) {
        return OpenRequest{.directory = {}, .name = {}, .refusal = refused->promptMessage};
    }
    return std::nullopt;
}

}  // namespace crewdesk
