#pragma once

#include <optional>
#include <string>

#include "core/user_files.h"

namespace crewdesk {

// The user's folders on a POSIX system, as the XDG base directories name them: the state
// folder is $XDG_STATE_HOME/crewdesk, or ~/.local/state/crewdesk; the history's is
// $XDG_DATA_HOME/crewdesk/history, or ~/.local/share/crewdesk/history. A folder missing
// when a file is written is made, each missing level with mode 0700; files get mode 0600
// and are never followed through a symbolic link.
class PosixUserFiles final : public UserFiles {
  public:
    // Over these folders, each a path; an empty path keeps no files there.
    explicit PosixUserFiles(std::string stateFolder, std::string historyFolder = {});
    // Over the folders the environment names (userStateFolder, userHistoryFolder); under
    // Node, the process's environment.
    PosixUserFiles();

    bool write(Folder folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> read(Folder folder, std::string_view name) override;
    bool remove(Folder folder, std::string_view name) override;

    const std::string& stateFolder() const { return stateFolder_; }
    const std::string& historyFolder() const { return historyFolder_; }

  private:
    // A descriptor of the folder (made first when `make`), or -1.
    int openFolder(Folder folder, bool make) const;

    std::string stateFolder_;
    std::string historyFolder_;
};

// The program's state folder for these values of XDG_STATE_HOME and HOME (either may be
// missing): a relative XDG_STATE_HOME is ignored, as the XDG rules say; without either,
// the home folder of the user's password entry. Empty when none can be found.
std::string userStateFolder(const char* xdgStateHome, const char* home);
// The history's folder for these values of XDG_DATA_HOME and HOME, by the same rules.
std::string userHistoryFolder(const char* xdgDataHome, const char* home);

}  // namespace crewdesk
