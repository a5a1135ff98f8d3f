#pragma once

#include <optional>
#include <string>

#include "core/user_files.h"

namespace crewdesk {

// The user's folders on Windows: the state folder is %LOCALAPPDATA%\CREWDESK\ (made when
// missing), the place Windows gives a program's files of one user on one machine, and the
// history's is the folder history\ inside it.
class Win32UserFiles final : public UserFiles {
  public:
    // Over this state folder, a UTF-8 path, with the history's inside it; an empty one
    // keeps no files.
    explicit Win32UserFiles(std::string stateFolder);
    // Over %LOCALAPPDATA%\CREWDESK.
    Win32UserFiles();

    bool write(Folder folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> read(Folder folder, std::string_view name) override;
    bool remove(Folder folder, std::string_view name) override;

  private:
    // The folder's path ending in a separator, made first when `make`; empty when there
    // is none.
    std::wstring folderPath(Folder folder, bool make) const;

    std::string stateFolder_;
    std::string historyFolder_;
};

}  // namespace crewdesk
