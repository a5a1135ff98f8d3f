#pragma once

#include "core/user_files.h"

namespace crewdesk {

// The user's own folders in a browser, in the page's origin's storage, which outlasts
// reloads and closed tabs until the site's data is cleared.
//
// state: localStorage, one item per file ("crewdesk/state/" and the name), its bytes in
// base64. localStorage is written at once and whole by each setItem, synchronously, on
// the page's own thread: a write per key is cheap, and closing the tab or reloading the
// page right after a key keeps what that key wrote.
//
// history: the site's IndexedDB (page/history.js), one record per file, since a full
// history of one campaign would take a fifth of localStorage's quota in base64; each call
// awaits the browser (Asyncify), a write settling once its transaction is complete, so
// that the key after it finds it kept.
//
// Where the browser keeps no storage for the page (storage off, a full quota), every
// method fails and the program says so once.
class WebUserFiles final : public UserFiles {
  public:
    bool write(Folder folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> read(Folder folder, std::string_view name) override;
    bool remove(Folder folder, std::string_view name) override;
};

}  // namespace crewdesk
