// What a screen reader is told after each key: the page's words, read from its cells
// through the lines' and the field rows' tables, and only what changed.
#include "program/spoken_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_page.h"
#include "platform/headless/headless_platform.h"
#include "support/program_harness.h"
#include "support/save_images.h"

namespace crewdesk {
namespace {

// The replay's script for n presses of a key.
std::string times(int n, const std::string& key) {
    // A count of 0 gives an empty string; times(2, "{Down}") gives "{Down}{Down}".
    std::string keys;
    for (int i = 0; i < n; ++i) {
        keys += key;
    }
    return keys;
}

// Runs a whole program on the demo campaign and returns what was told from the title on, so the
// list also holds what came before the last key.
std::vector<std::string> announcementsOf(const std::string& keys) {
    testing::ProgramHarness run;
    run.files.putFile("DEMO.BSG", testing::demoBytes());
    // Has to come before the run: a platform not asked to keep announcements is told nothing, as a
    // later test checks.
    run.platform.keepAnnouncements();
    run.run(keys);
    return run.platform.announcements();
}

// The strings below are built from this one when the program starts. That works because they
// follow it in the same file, where such constants are initialised in order of definition.
const std::string loaded = " DEMO{Enter}";
// From the player's name, Down walks the header's left column, then its right one, then
// the crew panel: the nineteenth press reaches the health.
const std::string toHealth = loaded + times(19, "{Down}");
const std::string titleWords =
    "for Microprose 'B17 Flying Fortress' CREWDESK is free software, provided as it is and "
    "without any warranty. This program is not made or endorsed by the publisher of the game. "
    "Keep copies of your save files before you edit them with CREWDESK.";

// Each case compares the last announcement of a full run. With no keys that is the title, told
// before the first key. After toHealth and +, it is the one line that changed, from 95 % to 96 %.
// Expected words are in UTF-8, so the degree sign takes two bytes.
TEST(SpokenPage, EachScreenIsToldInThePagesWordsAfterTheLastKey) {
    struct Case {
        const char* what;
        std::string keys;
        std::string said;  // the last announcement
    };
    const Case cases[] = {
        {"the title", "", titleWords},
        {"the prompt", " ", "File *.BSG"},
        {"the prompt with what is typed", " DE", "File *.BSG, DE"},
        {"a letter taken back", " DEM{Bksp}", "File *.BSG, DE"},
        {"a message, then the prompt again", " NOSUCH{Enter}", "Save file not found. File *.BSG"},
        {"the roster's first line", loaded, "Player, Ray Whitmore"},
        {"a move", loaded + "{Right}", "Status, Operational"},
        {"a label with the degree sign", loaded + "{Right}{Down}", "Insignia n\xC2\xB0, 3"},
        {"a counter", loaded + "{Down}", "Missions started, 9"},
        {"a percentage", toHealth, "Health, 95 %"},
        {"a changed value", toHealth + "+", "Health, 96 %"},
        {"a label with ditto marks", toHealth + "{Down}{Down}", "Gunnery, 40 %"},
        {"a selector", loaded + times(9, "{Down}"), "Position, 1"},
        {"the next crew member", loaded + times(9, "{Down}") + "+",
         "Position, 2. Position, Navigator. First name, Richard. Name, Davis"},
        {"the next crew member from another line", toHealth + "P",
         "Health, 90 %. Position, Navigator. First name, Richard. Name, Davis"},
        {"the next mission", loaded + "M",
         "Target, Bremen - Focke Wulf factory. Date, November 20, 43"},
        {"a date of birth's part", loaded + times(12, "{Down}") + "{Tab}", "Date of birth, 6"},
        {"a label on the row above", toHealth + "{Right}", "Planes shot down, 1"},
        {"a target on two rows", toHealth + "{Right}{Up}{Up}{Up}", "Target, Antwerp - Docks"},
        {"a name typed", loaded + "+Ka", "Player, Ka"},
        {"the name stored", loaded + "+Ka{Enter}", "Player, Ka"},
        {"the save question", loaded + "{Esc}", "Save ? Y/N"},
        {"the manual", loaded + "{F1}",
         "Manual: This program allows you to repair any damage that will happen to your plane "
         "and improve the characteristics of your crew. Changing other attributes as faces or "
         "first names is also possible to make the games easier to play (Some crew members may "
         "be confused because of their likeness). It checks that data"},
        {"the manual's line scrolled in", loaded + "{F1}{Down}",
         "will not cause the game to hang due to excessive values."},
        // The manual wipes the header's star, which the next move puts back; a crew line's
        // stays.
        {"the roster again after the manual", toHealth + "{F1}{Esc}", "Health, 95 %"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> said = announcementsOf(c.keys);
        // Stops the test here on an empty list, because back() on an empty vector is undefined.
        ASSERT_FALSE(said.empty()) << c.what;
        EXPECT_EQ(said.back(), c.said) << c.what;
    }
}

TEST(SpokenPage, OnlyWhatChangedIsToldAndNothingWhenNothingDid) {
    // Three keys give four announcements: the title before any key, then one each for the blank, D
    // and E.
    EXPECT_EQ(
        announcementsOf(" DE"),
        (std::vector<std::string>{titleWords, "File *.BSG", "File *.BSG, D", "File *.BSG, DE"}));
    // A platform that takes none is told nothing.
    testing::ProgramHarness silent;
    silent.files.putFile("DEMO.BSG", testing::demoBytes());
    // The same keys give words in the runs above, the loaded roster and then the save question, so
    // an empty list here comes from the platform not asking for them.
    silent.run(loaded + "{Esc}");
    EXPECT_TRUE(silent.platform.announcements().empty());
    // Up from the first line, a key the roster ignores, F10 with nothing to say.
    for (const char* quiet : {"{Up}", "x", "{F10}"}) {
        // The run with the extra key must give the same list as the run without it, so even a
        // repeated announcement of the current line would fail.
        EXPECT_EQ(announcementsOf(loaded + quiet), announcementsOf(loaded)) << quiet;
    }
}

// Feeds describeChange pairs of pages filled in by hand, with no program or screen, so each rule
// about what is told can be checked apart from reading the cells.
TEST(SpokenPage, TheChangeBetweenTwoPagesSaysEachRegionThatChanged) {
    PageWords roster;
    roster.starred = Line::health;
    roster.starredLine = "Health, 95 %";
    PageWords asked = roster;
    asked.message = "Save ? Y/N";
    PageWords moved = roster;
    moved.starred = Line::morale;
    moved.starredLine = "Morale, 82 %";
    PageWords chosen = roster;
    // Set after asked and moved were copied, so those two have no crew member while roster has
    // one. Their cases therefore also check that a crew member appearing or vanishing adds no
    // words; moving this line up would lose that.
    roster.crewMember = {"1", "Position, Bomber"};
    // Both roster and chosen have a crew member and the two differ, so the words are told after
    // the starred line. The "2" is not spoken.
    chosen.crewMember = {"2", "Position, Navigator"};
    chosen.starredLine = "Health, 90 %";
    PageWords manual;
    manual.manualTop = 3;
    // The blank line is left out when the page is told: "a b c d e".
    manual.manualLines = {"a", "b", "", "c", "d", "e"};
    PageWords scrolled = manual;
    // The top goes from 3 to 4 and the lines move up by one, so the last line, "f", is the one new
    // line and is told alone.
    scrolled.manualTop = 4;
    scrolled.manualLines = {"b", "", "c", "d", "e", "f"};
    PageWords back = manual;
    // The top goes from 3 to 2 and the line that comes in is blank. With nothing to say for it,
    // the page is told whole, as "a b c d".
    back.manualTop = 2;
    back.manualLines = {"", "a", "b", "", "c", "d"};
    PageWords prompt;
    prompt.entry = "File *.BSG";
    PageWords notFound = prompt;
    notFound.message = "Save file not found";
    PageWords title;
    title.title = "for Microprose";
    PageWords history;
    history.history = "History of DEMO.BSG, 2 versions kept";
    history.historyLine = "2, 01 Jan 2000 00:00:02, loaded, same as now";
    // Keeps the heading of history, so moving the star tells the version's line without the
    // heading.
    PageWords older = history;
    older.historyLine = "1, 01 Jan 2000 00:00:00, loaded, 1 crew";
    struct Case {
        const char* what;
        // References, so the cases see roster as it is after all the changes above. The
        // PageWords{} temporaries in the table live as long as the array because Case is an
        // aggregate initialised with braces; with a constructor they would dangle.
        const PageWords& before;
        const PageWords& now;
        std::string said;
    };
    // A region that empties says nothing, as when the question is answered. Leaving the manual or
    // the history tells the starred line, since those pages had none.
    const Case cases[] = {
        {"nothing changed", roster, roster, ""},
        {"a question", roster, asked, "Save ? Y/N"},
        {"the question answered no", asked, roster, ""},
        {"a move", roster, moved, "Morale, 82 %"},
        {"the question and a move", asked, moved, "Morale, 82 %"},
        {"another crew member", roster, chosen, "Health, 90 %. Position, Navigator"},
        {"a crew member first shown", prompt, chosen, "Health, 90 %"},
        {"the message before the entry", PageWords{}, notFound, "Save file not found. File *.BSG"},
        {"the title", PageWords{}, title, "for Microprose"},
        {"the title again", title, title, ""},
        {"the manual opened", roster, manual, "a b c d e"},
        {"a line scrolled in below", manual, scrolled, "f"},
        {"a blank line scrolled in above: the page", manual, back, "a b c d"},
        {"the manual left", manual, roster, "Health, 95 %"},
        {"the history opened", roster, history,
         "History of DEMO.BSG, 2 versions kept. 2, 01 Jan 2000 00:00:02, loaded, same as now"},
        {"the history's star moved", history, older, "1, 01 Jan 2000 00:00:00, loaded, 1 crew"},
        {"the history's star where it was", older, older, ""},
        {"the history left", older, roster, "Health, 95 %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describeChange(c.before, c.now), c.said) << c.what;
    }
}

// The history page read from its cells: its heading and the version under the star, each
// column a part of its own.
TEST(SpokenPage, TheHistoryPagesHeadingAndTheLineUnderItsStar) {
    SaveGame now;
    CampaignHistory history{"/games/DEMO.BSG", {}};
    for (int i = 0; i < 3; ++i) {
        // The versions are stored oldest first, a minute apart, each an image of 822 zero bytes.
        history.versions.push_back({{headlessClockStart + 60 * i, 0},
                                    HistoryReason::replaced,
                                    FileContents{822, std::vector<std::uint8_t>(822, 0)}});
    }
    // One changed byte in the oldest version makes its line name the plane as what differs from
    // the current game.
    history.versions[0].image.bytes[0] = 3;  // the plane's status then
    Screen page;
    // The list shows the newest first, so of three versions position 0 is number 3, position 1 is
    // number 2, and position 2 is number 1, which is versions[0].
    drawHistoryPage(page, history, now, "DEMO.BSG", {2, 0});
    // The words come from the drawn cells alone, so this checks the drawing and the reading
    // together.
    const PageWords words = readPageWords(page);
    EXPECT_EQ(words.history, "History of DEMO.BSG, 3 versions kept");
    EXPECT_EQ(words.historyLine, "1, 01 Jan 2000 00:00:00, replaced by a save, plane");
    EXPECT_TRUE(words.starredLine.empty());
    // With no manual on the page its top line reads as -1.
    EXPECT_EQ(words.manualTop, -1);

    // Drawn over the same screen on purpose: the star and lines of the first drawing must be gone
    // for the empty list's text to be read.
    drawHistoryPage(page, CampaignHistory{}, now, "DEMO.BSG", {});
    EXPECT_EQ(readPageWords(page).historyLine, noVersionText) << "no star: what the list says";
}

}  // namespace
}  // namespace crewdesk
