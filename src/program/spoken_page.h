#pragma once

#include <string>
#include <vector>

#include "core/platform.h"
#include "core/screen.h"
#include "roster/lines.h"

namespace crewdesk {

// What the page shows, region by region, in the words a player would be told, each read
// from the page's cells (as the headless runner reads them back) and named through the
// program's own tables: the lines' stars (lineTable), the values' cells (fieldRows), the
// message line, the manual's lines. Text is UTF-8; a region not shown is empty.
struct PageWords {
    // The title screen: its lines of text, in order.
    std::string title;
    // The manual shown over the header: the index of its top line, or -1 when it is not
    // shown; and its lines as they stand on the page, trimmed.
    int manualTop = -1;
    std::vector<std::string> manualLines;
    // The history page: its heading ("History of DEMO.BSG, 4 versions kept") when it is
    // shown, else empty; and the line of the version under its star ("4, 03 Jan 2027
    // 13:35:12, changed on disk, plane, 1 crew"), or what it says when it holds none.
    std::string history;
    std::string historyLine;
    // A text entry waiting (the file-name prompt, a name being typed): its label and what
    // has been typed so far, "File *.BSG, DEMO".
    std::string entry;
    // The starred line: its label and value as shown, "Health, 95 %"; and which line
    // (none while a name is typed).
    Line starred = Line::none;
    std::string starredLine;
    // The message line: a message or a question, trimmed of its padding.
    std::string message;
    // The crew member and the mission the selectors chose: the number shown, and the
    // rows that say who or what it is ("Position, Bomber. First name, Don. Name, Murphy").
    struct Choice {
        std::string number;
        std::string named;
    };
    Choice crewMember;
    Choice mission;
};

// Reads the page.
PageWords readPageWords(const Screen& page);

// What a player is told of the change from `before` to `now`: each region that changed
// and still shows something, joined by ". " (the title; or the manual's page, or the line
// that scrolled into it; or the message line, the entry, the starred line, and who or
// what a selector newly chose; or on the history page its heading when it comes, and
// the line of the version its star moves to); empty when nothing did.
std::string describeChange(const PageWords& before, const PageWords& now);

// The narrator the program gives a platform that takes announcements: it remembers what
// it last said the page showed and tells only what changed since.
class SpokenPage final : public PageNarrator {
  public:
    std::string describeChange(const Screen& page) override;

  private:
    PageWords told_;
};

}  // namespace crewdesk
