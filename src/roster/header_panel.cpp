#include "roster/header_panel.h"

#include <string>
#include <string_view>

#include "roster/layout.h"
#include "tables/calendar.h"
#include "tables/code_tables.h"

namespace crewdesk {

namespace {

// The fields' widths: the longest each value can be written.
constexpr int fileNameCells = 8 + 7;  // the eight-cell entry field and seven blanks
constexpr int planeNameCells = 17;
constexpr int statusCells = 17;
constexpr int playerNameCells = 18;
constexpr int dateCells = 17;  // the longest date centred in 18

template <std::size_t N>
std::string_view bytesOf(const std::array<std::uint8_t, N>& field) {
    return {reinterpret_cast<const char*>(field.data()), N};
}

}  // namespace

void drawHeaderValues(Screen& screen, const SaveGame& game) {
    const PlaneRecord& plane = game.plane;
    screen.setColour(valueColour);
    writeField(screen, 2, 22, game.fileName, fileNameCells);
    writeField(screen, 2, 62, bytesOf(plane.planeName), planeNameCells);
    writeField(screen, 3, 62, statusText(plane.status), statusCells);
    writeField(screen, 3, 22, bytesOf(plane.playerName), playerNameCells);
    writeField(screen, 4, 62, numberText(plane.insignia), wordNumberCells);
    // A day outside the calendar fails here, leaving the counters below undrawn.
    writeField(screen, 5, 62, dateText(plane.date, 18), dateCells);
    writeField(screen, 4, 27, pictureText("###", plane.missionsStarted), wordPictureCells);
    writeField(screen, 5, 27, pictureText("###", plane.missionsCompleted), wordPictureCells);
    writeField(screen, 6, 27, pictureText("###", plane.missionsAborted), wordPictureCells);
    writeField(screen, 6, 62, pictureText("###", plane.planesShotDown), wordPictureCells);
}

}  // namespace crewdesk
