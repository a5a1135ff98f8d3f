// The manual over the header panel, run through the whole program: the leading blank
// of each script passes the title.
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include "help/help_text.h"
#include "roster/layout.h"
#include "support/printing.h"
#include "support/program_harness.h"
#include "support/save_images.h"
#include "support/screen_reading.h"

namespace crewdesk {
namespace {

using testing::cellsAt;
using testing::ProgramHarness;

// Builds the long runs of key presses the scroll cases need; zero or fewer times gives an empty
// script.
std::string repeated(std::string_view keys, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += keys;
    }
    return script;
}

// A run over a directory holding the demo campaign.
struct DemoRun : ProgramHarness {
    // The file goes in before any script runs, as the scripts load DEMO. This constructor runs
    // nothing, so a test can set a hook first and call run itself.
    DemoRun() { files.putFile("DEMO.BSG", testing::demoBytes()); }
    explicit DemoRun(std::string_view script) : DemoRun() { run(script); }
    const Screen& screen() const { return ctx.screen; }
};

// The six manual lines from top on rows 2..7, from column 2.
void expectPage(const Screen& screen, int top, const std::string& what) {
    // Row 2 shows line top and row 7 line top + 5, so top may be at most helpLineCount - 6, or the
    // lookup would go past the text.
    for (int row = 2; row <= 7; ++row) {
        const std::string_view line = helpText[static_cast<std::size_t>(top + row - 2)];
        EXPECT_EQ(cellsAt(screen, row, 2, static_cast<int>(line.size())), line)
            << what << ", row " << row;
    }
}

TEST(HelpViewerTest, OpensOnTheFirstPageWithItsOwnHints) {
    const DemoRun help(" DEMO{Enter}{F1}");
    const Screen& screen = help.screen();
    EXPECT_EQ(cellsAt(screen, 2, 2, 7), "Manual:");
    expectPage(screen, 0, "first page");
    EXPECT_EQ(testing::rowColours(screen, 2).substr(1, 7), "8888888");
    // Each hint covers the roster screen's hint on its row, up to the panel's frame.
    const std::string_view hints[] = {
        "↑ : Scroll up", "", "↓ : Scroll down", "", "Esc : Exit help", "",
    };
    for (int row = 24; row <= 29; ++row) {
        const std::string_view hint = hints[row - 24];
        // An arrow is three bytes in UTF-8 but one cell on the screen, hence the 2 taken off. "↑ :
        // Scroll up" has 15 bytes and 13 cells, so 14 blanks must follow to fill the 27.
        const int hintCells = row == 24 || row == 26 ? static_cast<int>(hint.size()) - 2
                                                     : static_cast<int>(hint.size());
        EXPECT_EQ(cellsAt(screen, row, 53, 27),
                  std::string(hint) + std::string(27 - hintCells, ' '))
            << "row " << row;
    }
    EXPECT_EQ(testing::rowColours(screen, 28).substr(52, 3), "888");
}

struct ScrollCase {
    const char* name;
    std::string keys;
    int top;
};

// The top line of the manual's last page.
constexpr int lastTop = static_cast<int>(helpLineCount) - 6;

class HelpScrollTest : public ::testing::TestWithParam<ScrollCase> {};

// Each script starts from the first page, so top is the number of lines the keys have moved the
// manual by.
TEST_P(HelpScrollTest, ShowsTheLinesFromTheTopClampedToTheManual) {
    const DemoRun help(" DEMO{Enter}{F1}" + GetParam().keys);
    expectPage(help.screen(), GetParam().top, GetParam().name);
}

// The last case goes three presses past the end and then up once. The page must move at once to
// lastTop - 1; if the extra presses were counted, it would stay on the last page.
INSTANTIATE_TEST_SUITE_P(
    Keys, HelpScrollTest,
    ::testing::Values(ScrollCase{"UpOnTheFirstPage", "{Up}{Up}", 0},
                      ScrollCase{"DownThenUp", "{Down}{Down}{Down}{Up}", 2},
                      ScrollCase{"DownToTheLastPage", repeated("{Down}", lastTop), lastTop},
                      ScrollCase{"DownPastTheLastPage", repeated("{Down}", lastTop + 3), lastTop},
                      ScrollCase{"UpFromTheLastPage", repeated("{Down}", lastTop + 3) + "{Up}",
                                 lastTop - 1}),
    [](const ::testing::TestParamInfo<ScrollCase>& scroll) { return scroll.param.name; });

TEST(HelpViewerTest, OtherKeysChangeNothingOnTheScreen) {
    for (const char* key : {"{F1}", "{Enter}", "x", "M", "+", "{Left}", "{F10}", "{Tab}"}) {
        DemoRun help;
        std::vector<std::uint8_t> before;
        std::vector<std::uint8_t> after;
        // Starts as true so that the test fails if the hook never reaches the moment with one key
        // left.
        bool drew = true;
        // The hook runs before each key is handed out: with two keys left the ignored
        // key comes next, with one left it has been handled.
        help.platform.setBeforeEachKey([&](Screen& screen) {
            // The changes are taken before every key, not just the two of interest, so that each
            // reading covers only what was drawn since the previous key.
            const bool changed = screen.takeChanges().pageChanged();
            if (help.platform.keysLeft() == 2) {
                before = screen.page();
            } else if (help.platform.keysLeft() == 1) {
                after = screen.page();
                drew = changed;
            }
        });
        help.run(std::string(" DEMO{Enter}{F1}{Down}") + key + "{Down}");
        EXPECT_FALSE(drew) << key;
        EXPECT_TRUE(before == after) << key;
        expectPage(help.screen(), 2, std::string("still in the viewer after ") + key);
    }
}

// Pages of two runs, the same but for the text cell at (row, column) of the first.
bool samePagesButCell(const Screen& withCell, const Screen& other, int row, int column) {
    // Blanks the 8 by 16 pixels of one cell in a copy and compares the rest exactly. Rows and
    // columns count from 1, so row 2, column 3 covers y 16 to 31 and x 16 to 23. The other page
    // must hold zeros in that cell for the pages to match.
    std::vector<std::uint8_t> page = withCell.page();
    for (int y = (row - 1) * 16; y < row * 16; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            page[static_cast<std::size_t>(y * pageWidth + x)] = 0;
        }
    }
    return page == other.page();
}

// The reference run stops on the same line without opening the manual, so its page shows what the
// viewer has to put back.
TEST(HelpViewerTest, FromTheKeyLoopTheHeaderComesBackWithoutTheStar) {
    const DemoRun reference(" DEMO{Enter}{Down}{Down}");
    const Line line = reference.ctx.shell.currentLine;
    // The line must lie in the header panel, which the manual covers; elsewhere the star would
    // never have been overdrawn.
    ASSERT_EQ(screenLine(line).panel, Panel::header);
    const ScreenLine star = screenLine(line);
    ASSERT_EQ(cellsAt(reference.screen(), star.row, star.column, 1), "*");

    // The two Downs inside the viewer scroll the manual and must leave the current line alone.
    const DemoRun help(" DEMO{Enter}{Down}{Down}{F1}{Down}{Down}{Esc}");
    EXPECT_EQ(help.ctx.shell.currentLine, line);
    EXPECT_EQ(cellsAt(help.screen(), 2, 5, 17), "File *.BSG     : ");
    EXPECT_EQ(cellsAt(help.screen(), 29, 53, 20), "Escape : Quit to DOS");
    EXPECT_TRUE(samePagesButCell(reference.screen(), help.screen(), star.row, star.column))
        << "header values, hints and the untouched panels as before, and no star";

    // Down and then Up ends on the line it began on, so the whole page, star included, must equal
    // the reference.
    const DemoRun moved(" DEMO{Enter}{Down}{Down}{F1}{Esc}{Down}{Up}");
    EXPECT_TRUE(moved.screen().page() == reference.screen().page()) << "the next keys draw it";
}

// The two letters typed before F1 are dropped: after Esc the page equals that of a prompt nobody
// has typed in.
TEST(HelpViewerTest, FromTheFileNamePromptAllLabelsAndAFreshPrompt) {
    const DemoRun prompt(" ");
    const DemoRun help(" DE{F1}{Down}{Esc}");
    EXPECT_EQ(help.ctx.shell.helpReturn, HelpReturn::fromTextEntry);
    EXPECT_EQ(cellsAt(help.screen(), 2, 22, 8), "░░░░░░░░");
    EXPECT_TRUE(help.screen().page() == prompt.screen().page());

    // Had the old letters been kept, the field would now read DEDEMO and the load would miss the
    // file.
    const DemoRun load(" DE{F1}{Esc}DEMO{Enter}");
    EXPECT_EQ(cellsAt(load.screen(), 2, 22, 4), "DEMO") << "the fresh field took the name";
}

}  // namespace
}  // namespace crewdesk
