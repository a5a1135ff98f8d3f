#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/key.h"
#include "core/platform.h"
#include "session/context.h"

namespace crewdesk {

// The shell's look at a campaign's history, answered without the editor's window:
// `crewdesk --history PATH.BSG` lists the versions kept, `crewdesk --restore N PATH.BSG`
// puts version N back in place of the campaign through the editor's own save (its backup,
// its lock, its look for a change on disk).

struct HistoryCommand {
    std::string shownPath;  // the campaign's path as it was given, for messages (UTF-8)
    std::string campaign;   // its name without ".BSG" as the prompt takes it (code page 437)
    std::optional<std::string> restore;  // --restore's N as given; none to list
};

// The exit statuses, each a case a script can tell apart.
namespace historyStatus {
inline constexpr int done = 0;
inline constexpr int failed = 1;         // the campaign could not be read, or not saved
inline constexpr int noHistory = 3;      // no version of the campaign is kept
inline constexpr int noSuchVersion = 4;  // N is no number of a version kept
inline constexpr int inUse = 5;          // another editor holds the campaign
}  // namespace historyStatus

struct HistoryCommandOutcome {
    std::string standardOutput;  // UTF-8
    std::string standardError;   // UTF-8, each line beginning with "crewdesk: "
    int exitCode = historyStatus::done;
};

// Runs the command on the campaign of ctx.files' bound directory, with ctx.userFiles'
// history and ctx.platform's clock (for the versions a restore keeps). The listing is one
// line per version, oldest first, numbered from 1: the number, the local time it was seen
// (with its offset from UTC), why it was kept, and what differs from the campaign now
// (summariseDifferences). A restore refuses a campaign another editor holds, keeps what
// it loads and what it puts aside as every save does, and changes nothing when the
// version is the campaign already. Never throws for the files' failures: they are told.
HistoryCommandOutcome runHistoryCommand(Context& ctx, const HistoryCommand& command);

// A version's local time as the listing gives it: "2027-01-03 14:05:09 +01:00".
std::string historyTimeText(WallTime seen);

// A platform for the shell's commands, which read no key and show nothing: its clock is
// the front end's.
class ShellPlatform final : public Platform {
  public:
    explicit ShellPlatform(std::function<WallTime()> clock) : clock_(std::move(clock)) {}
    Key readKey(Screen& page) override;  // throws std::logic_error: nothing asks one
    void beep(double /*frequencyHz*/, double /*ticks*/) override {}
    void setTitle(const std::string& /*title*/) override {}
    WallTime wallClock() override { return clock_(); }

  private:
    std::function<WallTime()> clock_;
};

}  // namespace crewdesk
