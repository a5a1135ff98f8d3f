#include "editing/plane_rules.h"

#include <algorithm>
#include <string>

#include "editing/cycle.h"
#include "editing/navigation.h"
#include "editing/text_entry.h"
#include "roster/header_panel.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

// The counters and codes that "+" and "-" cycle, with the ranges the game accepts
// (high exclusive).
struct PlaneCounter {
    Line line;
    std::int16_t PlaneRecord::*field;
    int low;
    int high;
};

constexpr PlaneCounter planeCounters[] = {
    {Line::missionsStarted, &PlaneRecord::missionsStarted, 0, 129},
    {Line::missionsCompleted, &PlaneRecord::missionsCompleted, 0, 26},
    {Line::missionsAborted, &PlaneRecord::missionsAborted, 0, 123},
    {Line::status, &PlaneRecord::status, 0, 5},
    {Line::insignia, &PlaneRecord::insignia, 0, 7},
    {Line::planeDate, &PlaneRecord::date, 0, lastCampaignDay + 1},
    {Line::planesShotDown, &PlaneRecord::planesShotDown, 0, 251},
};

template <std::size_t N>
void storeName(std::array<std::uint8_t, N>& field, std::string_view entered) {
    field.fill(' ');
    std::copy_n(entered.begin(), std::min(N, entered.size()), field.begin());
}

// The two name lines: the entry's text replaces the name, unless the entry was left
// through the help or Escape, which yield no text; the name is then kept (after the
// help, the header labels and key hints it wiped are put back).
void enterName(Context& ctx, Line line) {
    const bool player = line == Line::playerName;
    const std::string entered = player ? enterText(ctx, 18, 3, 20) : enterText(ctx, 15, 2, 60);
    if (ctx.shell.quitAsked) {
        return;
    }
    if (ctx.shell.helpReturn == HelpReturn::fromTextEntry) {
        drawLabels(ctx.screen, true);
        return;
    }
    PlaneRecord& plane = ctx.game.plane;
    if (player) {
        storePlayerName(plane, entered);
    } else {
        storePlaneName(plane, entered);
        applyMissionCountRule(plane, Line::planeName);
    }
}

}  // namespace

void applyMissionCountRule(PlaneRecord& plane, Line line) {
    const std::int16_t sum = wrapToField(plane.missionsCompleted + plane.missionsAborted);
    if (sum != plane.missionsStarted) {
        switch (line) {
            case Line::missionsStarted:
                // Started cannot fall below the ended missions; raising it adds aborted ones.
                if (sum > plane.missionsStarted) {
                    plane.missionsStarted = sum;
                }
                plane.missionsAborted =
                    wrapToField(plane.missionsStarted - plane.missionsCompleted);
                break;
            case Line::missionsCompleted:
                // Completed missions are taken from the aborted ones, up to the started count.
                plane.missionsAborted =
                    wrapToField(plane.missionsStarted - plane.missionsCompleted);
                if (plane.missionsAborted <= 0) {
                    plane.missionsCompleted = plane.missionsStarted;
                    plane.missionsAborted = 0;
                }
                break;
            case Line::missionsAborted:
                plane.missionsStarted = sum;
                break;
            default:
                break;  // the plane name ties no counter
        }
    }
    if (plane.missionsCompleted == missionsForTour) {
        plane.status = tourCompletedStatus;
    }
}

void applyDateRule(PlaneRecord& plane, MissionRecord& shown) {
    if (shown.date > plane.date) {
        shown.date = plane.date;
    }
    if (plane.date == lastCampaignDay) {
        plane.status = demobilisedStatus;
    }
}

int completedVictories(const SaveGame& game) {
    const int inUse = missionsInUse(game.plane);
    int sum = 0;
    for (int entry = 0; entry < inUse; ++entry) {
        sum += game.missionLog[static_cast<std::size_t>(entry)].victories;
    }
    return sum;
}

void applyVictoriesTotalRule(SaveGame& game) {
    const int sum = completedVictories(game);
    if (game.plane.planesShotDown < sum) {
        game.plane.planesShotDown = saturateToField(sum);
    }
}

void stepPlaneValue(SaveGame& game, MissionRecord& shown, Line line, int step) {
    PlaneRecord& plane = game.plane;
    for (const PlaneCounter& counter : planeCounters) {
        if (counter.line == line) {
            std::int16_t& field = plane.*counter.field;
            field = wrapToField(cycleValue(field, counter.low, counter.high, step));
        }
    }
    switch (line) {
        case Line::missionsStarted:
        case Line::missionsCompleted:
        case Line::missionsAborted:
            applyMissionCountRule(plane, line);
            break;
        case Line::planeDate:
            applyDateRule(plane, shown);
            break;
        case Line::planesShotDown:
            applyVictoriesTotalRule(game);
            break;
        default:
            break;
    }
}

void storePlayerName(PlaneRecord& plane, std::string_view entered) {
    storeName(plane.playerName, entered);
}

void storePlaneName(PlaneRecord& plane, std::string_view entered) {
    storeName(plane.planeName, entered);
}

void changePlaneField(Context& ctx) {
    const Line line = ctx.shell.currentLine;
    if (line == Line::playerName || line == Line::planeName) {
        enterName(ctx, line);
        drawHeaderValues(ctx.screen, ctx.game);
        return;
    }
    const MissionRecord shownBefore = shownMission(ctx);
    stepPlaneValue(ctx.game, shownMission(ctx), line, ctx.shell.step);
    // The date rule may have moved the shown mission's date: the panel shows it at once.
    if (shownMission(ctx) != shownBefore) {
        redrawMissionPanel(ctx);
    }
    drawHeaderValues(ctx.screen, ctx.game);
}

}  // namespace crewdesk
