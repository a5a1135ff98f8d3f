#include "roster/header_panel.h"

#include <string>
#include <string_view>

#include "roster/layout.h"
#include "tables/calendar.h"
#include "tables/code_tables.h"

namespace crewdesk {

namespace {

template <std::size_t N>
std::string_view bytesOf(const std::array<std::uint8_t, N>& field) {
    return {reinterpret_cast<const char*>(field.data()), N};
}

}  // namespace

void drawHeaderValues(Screen& screen, const SaveGame& game) {
    const PlaneRecord& plane = game.plane;
    screen.setColour(valueColour);
    // Seven blanks after the name cover the rest of the eight-cell entry field.
    screen.setCursor(2, 22);
    screen.printText(game.fileName + "       ", true);
    screen.setCursor(2, 62);
    screen.printText(bytesOf(plane.planeName), true);
    screen.setCursor(3, 62);
    screen.printText(statusText(plane.status), true);
    screen.setCursor(3, 22);
    screen.printText(bytesOf(plane.playerName), true);
    screen.setCursor(4, 62);
    screen.printNumber(plane.insignia, true);
    // A day outside the calendar fails here, leaving the counters below undrawn.
    const std::string date = dateText(plane.date, 18);
    screen.setCursor(5, 62);
    screen.printText(date, true);
    screen.setCursor(4, 27);
    screen.printPicture("###", plane.missionsStarted, true);
    screen.setCursor(5, 27);
    screen.printPicture("###", plane.missionsCompleted, true);
    screen.setCursor(6, 27);
    screen.printPicture("###", plane.missionsAborted, true);
    screen.setCursor(6, 62);
    screen.printPicture("###", plane.planesShotDown, true);
}

}  // namespace crewdesk
