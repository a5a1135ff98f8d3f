#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/key.h"
#include "core/platform.h"
#include "core/screen.h"
#include "records/savegame.h"
#include "savefile/history_file.h"
#include "session/context.h"

namespace crewdesk {

// The history page, F2 on the roster: the versions of the campaign the program has kept,
// newest first, and what the one under the star differs in from the records now.

// Where its parts stand on the 80x30 grid. The heading, "History of NAME.BSG", tells a
// reader of the page that the page is shown.
inline constexpr std::string_view historyHeading = "History of ";
inline constexpr int historyHeadingRow = 2;
inline constexpr int historyHeadingColumn = 3;
inline constexpr int historyListRow = 4;  // the first version's row
inline constexpr int historyListRows = 10;
inline constexpr int historyStarColumn = 2;  // the star before the chosen version
inline constexpr int historyLineColumn = 3;  // where a version's line starts
inline constexpr int historyLineCells = 76;  // its cells, up to the frame
inline constexpr int differencesHeadingRow = 15;
inline constexpr int differencesRow = 16;  // the first line of differences
inline constexpr int differencesRows = 12;
inline constexpr int historyHintRow = 29;

// What the page shows where no version is kept.
inline constexpr std::string_view noVersionText =
    "No version of this campaign is kept: its history is empty.";

// The chosen version, counted from the newest (0), and the first one the list shows.
struct HistoryView {
    int chosen = 0;
    int top = 0;
    friend bool operator==(const HistoryView&, const HistoryView&) = default;
};

// The view after a key: Up and Down move the star one version, Page Up and Page Down a
// list's length, Home to the newest and End to the oldest, the list following the star.
// Any other key leaves the view as it was.
HistoryView movedView(HistoryView view, Key key, int versionCount);

// When the version was seen, in its local time: "03 Jan 2027 11:28:05".
std::string localTimeText(WallTime seen);

// A version's line in the list: its number (the oldest is 1), when, why, and in a few
// words what differs from the records now.
std::string versionLine(const HistoryVersion& version, int number, const SaveGame& now);

// The whole page for the view: the list, the chosen version's differences, the keys.
// campaignName is the file's name as the screen shows it (code page 437).
void drawHistoryPage(Screen& screen, const CampaignHistory& history, const SaveGame& now,
                     std::string_view campaignName, const HistoryView& view);

// The page over the history until Escape (or a close request), which gives none, or Enter
// on a version, which gives its records.
std::optional<SaveGame> browseHistory(Context& ctx, const CampaignHistory& history);

// F2 on the roster: the loaded campaign's history on its page. Enter takes the chosen
// version's records in as edits, which F10 saves as any edit; the mission selector stays
// within the log they hold. The caller draws the roster again.
void showHistoryPage(Context& ctx);

}  // namespace crewdesk
