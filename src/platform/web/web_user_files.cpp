/*
 * Keeps named files in browser storage: each public method first vets the name with
 * isUserFileName, then goes by folder either to localStorage or to the page's history store. The
 * JavaScript bodies catch what the browser throws and answer with a number, which the C++ side
 * turns into false or nullopt, so a caller of read cannot tell a missing file from a failed one.
 * State calls finish at once, while history calls suspend the program until the page's promise
 * settles.
 */
#include "platform/web/web_user_files.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

// The bodies are JavaScript, which the C++ formatter would break. The state folder's, in
// localStorage: each answers -1 (or 0) when the storage refuses (none for this page, or
// its quota full).
// clang-format off
EM_JS(int, crewdesk_store_write, (const char* key, const std::uint8_t* bytes, int size), {
    try {
        var text = "";
        // apply passes each byte as an argument and engines limit how many a call may take, hence
        // the pieces: 70000 bytes go as 32768, 32768 and 4464.
        for (var at = 0; at < size; at += 0x8000) {
            var end = Math.min(size, at + 0x8000);
            text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at, bytes + end));
        }
        // btoa accepts only characters up to 255, which is what one character per byte gives.
        window.localStorage.setItem(UTF8ToString(key), btoa(text));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, crewdesk_store_size, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        // The decoded length, so an empty file answers 0 and stays distinct from the -1 of a
        // missing one.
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
        // The caller's buffer was sized by an earlier call, so a longer item would run past its
        // end.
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
        // Removing a key that does not exist is no error, so that also answers 1.
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (error) {
        return 0;
    }
});
// The history folder, crewdeskPage.history (page/history.js), each call an await. A read
// answers the size, the bytes in memory of the program's own (*bytes, to free), or -1 for
// no file, -2 for a failure.
EM_ASYNC_JS(int, crewdesk_history_read, (const char* name, std::uint8_t** bytes), {
    try {
        const found = await crewdeskPage.history.read(UTF8ToString(name));
        if (found === null) {
            return -1;
        }
        // At least one byte, so an empty file still gets a block to free. HEAPU8 is looked up
        // after the allocation, which may grow memory and replace the views.
        const at = _malloc(Math.max(1, found.length));
        HEAPU8.set(found, at);
        // HEAPU32 counts in four-byte elements, so address 4096 is index 1024.
        HEAPU32[bytes >> 2] = at;
        return found.length;
    } catch (error) {
        return -2;
    }
});
EM_ASYNC_JS(int, crewdesk_history_write, (const char* name, const std::uint8_t* bytes, int size), {
    try {
        // slice copies the bytes, so the pending write does not depend on a view of the program's
        // memory.
        await crewdeskPage.history.write(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_ASYNC_JS(int, crewdesk_history_remove, (const char* name), {
    try {
        await crewdeskPage.history.remove(UTF8ToString(name));
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

namespace crewdesk {

namespace {

std::string stateKey(std::string_view name) {
    return "crewdesk/state/" + std::string(name);
}

std::optional<std::vector<std::uint8_t>> readState(std::string_view name) {
    const std::string key = stateKey(name);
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

std::optional<std::vector<std::uint8_t>> readHistory(std::string_view name) {
    std::uint8_t* bytes = nullptr;
    const int size = crewdesk_history_read(std::string(name).c_str(), &bytes);
    if (size < 0) {
        return std::nullopt;
    }
    // The block is set only when the size is not negative, so the early return above has nothing
    // to free.
    std::vector<std::uint8_t> file(bytes, bytes + size);
    std::free(bytes);
    return file;
}

}  // namespace

bool WebUserFiles::write(Folder folder, std::string_view name,
                         std::span<const std::uint8_t> bytes) {
    if (!isUserFileName(name)) {
        return false;
    }
    const int size = static_cast<int>(bytes.size());
    switch (folder) {
        case Folder::state:
            // The temporary key lives until the call returns, which keeps its c_str valid
            // throughout.
            return crewdesk_store_write(stateKey(name).c_str(), bytes.data(), size) != 0;
        case Folder::history:
            return crewdesk_history_write(std::string(name).c_str(), bytes.data(), size) != 0;
    }
    return false;
}

std::optional<std::vector<std::uint8_t>> WebUserFiles::read(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return std::nullopt;
    }
    switch (folder) {
        case Folder::state:
            return readState(name);
        case Folder::history:
            return readHistory(name);
    }
    return std::nullopt;
}

bool WebUserFiles::remove(Folder folder, std::string_view name) {
    if (!isUserFileName(name)) {
        return false;
    }
    switch (folder) {
        case Folder::state:
            return crewdesk_store_remove(stateKey(name).c_str()) != 0;
        case Folder::history:
            return crewdesk_history_remove(std::string(name).c_str()) != 0;
    }
    return false;
}

}  // namespace crewdesk
