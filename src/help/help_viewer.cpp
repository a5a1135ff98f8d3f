/*
 * Scrolls the manual through the header panel, one line per arrow key. The hints and the cleared
 * background are drawn once; after that each arrow key redraws the page from the new top line.
 * Nothing here draws the roster again on return.
 */
#include "help/help_viewer.h"

#include <algorithm>
#include <string_view>

#include "core/platform.h"
#include "help/help_text.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

struct HintLine {
    int row;
    std::string_view text;
    bool endLine;
};

// Each covers the whole of the roster screen's hint on its row. Codes 24 and 25 are
// the up and down arrows of the screen font.
constexpr HintLine helpHints[] = {
    {24, "\x18 : Scroll up           ", true}, {25, "                         ", true},
    {26, "\x19 : Scroll down   ", true},       {27, "                        ", true},
    {28, "Esc : Exit help       ", true},      {29, "                        ", false},
};
constexpr int hintColumn = 53;

// 80 lines less 6 give 74, so the last page shows entries 74 to 79 and showPage stays within the
// text.
constexpr int lastTop = static_cast<int>(helpLineCount) - manualPageRows;  // the last page

void showPage(Screen& screen, int top) {
    screen.setColour(labelColour);
    for (int row = 0; row < manualPageRows; ++row) {
        screen.setCursor(manualFirstRow + row, manualColumn);
        screen.printText(helpText[static_cast<std::size_t>(top + row)], true);
    }
}

}  // namespace

void showHelp(Screen& screen, Platform& platform) {
    screen.setColour(labelColour);
    for (const HintLine& hint : helpHints) {
        screen.setCursor(hint.row, hintColumn);
        screen.printText(hint.text, hint.endLine);
    }
    screen.fillRectangle(6, 9, 630, 111, backgroundColour);  // the header interior
    int top = 0;
    for (;;) {
        showPage(screen, top);
        // Other keys stay in this loop without a redraw. An arrow key leaves it, and the outer
        // loop draws the page again, even when top was already at its limit.
        for (;;) {
            const Key key = readKeyRefusingOpenRequests(platform, screen);
            if (isEscapeOrClose(key)) {
                return;
            }
            if (key.isExtended(keys::scanDown)) {
                top = std::min(top + 1, lastTop);
                break;
            }
            if (key.isExtended(keys::scanUp)) {
                top = std::max(top - 1, 0);
                break;
            }
        }
    }
}

}  // namespace crewdesk
