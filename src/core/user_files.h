#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crewdesk {

// The program's own files in the user's folders, kept apart from the game's folder (which
// only FileSystem reaches, and which holds nothing of the program's but the campaign, its
// backup and a save's private file): on POSIX systems the XDG folders, on Windows
// %LOCALAPPDATA%\CREWDESK\, in a browser the page's own storage, in tests memory.
//
// Each file is whole: written under a private name and then renamed over its name, so
// that the name holds the old file or the new one, never a part; nothing is flushed to
// the medium (these files guard against the program's end, not the machine's).
//
// Nothing here is needed to edit or save a campaign, so no failure is raised: each method
// says whether it did what was asked, and never throws FileOpenError or InternalError,
// which the error handler would take for the program's own failures. Names are the
// program's own (isUserFileName); a layer refuses any other.
class UserFiles {
  public:
    // Which of the user's folders a file belongs in. state: what one run leaves for the
    // next and the user would not miss if it went (the recovery of unsaved edits).
    // history: the versions of each campaign the program has seen, which the user would
    // miss (a data folder: $XDG_DATA_HOME/crewdesk/history/ and the like).
    enum class Folder : std::uint8_t { state, history };

    virtual ~UserFiles() = default;

    // Makes `bytes` the whole file `name` of the folder, creating the folder (for the user
    // alone) where it is missing. False when that could not be done: the name then holds
    // what it held before, and no private file is left behind where it can be removed.
    virtual bool write(Folder folder, std::string_view name,
                       std::span<const std::uint8_t> bytes) = 0;

    // The file's bytes; none when there is no file of that name or it cannot be read.
    virtual std::optional<std::vector<std::uint8_t>> read(Folder folder, std::string_view name) = 0;

    // Removes the file. True when no file of that name is left, also when there was none.
    virtual bool remove(Folder folder, std::string_view name) = 0;
};

// The names the program gives its own files: 1 to 64 ASCII letters, digits, '-', '_' and
// '.', not beginning with '.' (private names do) and never ending in ".BSG" in any case,
// so that nothing could take one for a campaign.
bool isUserFileName(std::string_view name);

}  // namespace crewdesk
