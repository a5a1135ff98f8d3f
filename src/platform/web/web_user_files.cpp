#include "platform/web/web_user_files.h"

#include <emscripten.h>

#include <string>

// The bodies are JavaScript, which the C++ formatter would break. Each answers -1 (or 0)
// when the storage refuses: none for this page, or its quota full.
// clang-format off
EM_JS(int, crewdesk_store_write, (const char* key, const std::uint8_t* bytes, int size), {
    try {
        var text = "";
        for (var at = 0; at < size; at += 0x8000) {
            var end = Math.min(size, at + 0x8000);
            text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + end));
        }
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, crewdesk_store_size, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        return text === null ? -1 : atob(text).length;
    } catch (error) {
        return -1;
    }
});
EM_JS(int, crewdesk_store_read, (const char* key, std::uint8_t* bytes, int size), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) {
            return 0;
        }
        var decoded = atob(text);
        if (decoded.length !== size) {
            return 0;
        }
        for (var i = 0; i < size; ++i) {
            HEAPU8[bytes + i] = decoded.charCodeAt(i);
        }
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, crewdesk_store_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

namespace crewdesk {

namespace {

std::string keyOf(UserFiles::Folder folder, std::string_view name) {
    switch (folder) {
        case UserFiles::Folder::state:
            break;
    }
    return "crewdesk/state/" + std::string(name);
}

}  // namespace

bool WebUserFiles::write(Folder folder, std::string_view name,
                         std::span<const std::uint8_t> bytes) {
    if (!isUserFileName(name)) {
        return false;
    }
    return crewdesk_store_write(keyOf(folder, name).c_str(), bytes.data(),
                                static_cast<int>(bytes.size())) != 0;
}

std::optional<std::vector<std::uint8_t>> WebUserFiles::read(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return std::nullopt;
    }
    const std::string key = keyOf(folder, name);
    const int size = crewdesk_store_size(key.c_str());
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (crewdesk_store_read(key.c_str(), bytes.data(), size) == 0) {
        return std::nullopt;  // changed by another tab in between, or unreadable
    }
    return bytes;
}

bool WebUserFiles::remove(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return false;
    }
    return crewdesk_store_remove(keyOf(folder, name).c_str()) != 0;
}

}  // namespace crewdesk
