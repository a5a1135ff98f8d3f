#include "savefile/demo_campaign.h"

#include <algorithm>
#include <string_view>

namespace crewdesk {

namespace {

constexpr std::string_view demoPlaneName = "Sentimental Sue";
constexpr std::string_view demoPlayerName = "Ray Whitmore";
constexpr std::int16_t demoPlaneDate = 142;  // March 22, 44

// result, date, target, victories, opaqueByte, in the order flown.
constexpr std::array<MissionRecord, 7> demoMissions = {{
    {2, 8, 5, 1, 0},     // Antwerp - Docks
    {1, 19, 17, 3, 0},   // Bremen - Focke Wulf factory
    {3, 34, 64, 2, 0},   // Kiel - Krupp Germania & Deutsch werke U-boat yard
    {0, 58, 111, 0, 0},  // Schweinfurt - Ball bearing factory
    {2, 77, 75, 4, 0},   // Lorient - U-boat base
    {3, 103, 9, 2, 0},   // Berlin - Erkner VKF ball bearing works
    {1, 131, 98, 1, 0},  // Pas de Calais - Flying bomb sites
}};

// position, condition, recovery, morale, health, medical, gunnery, piloting, bombing,
// navigation, firstName, surname, birthDay, birthMonth, birthYear, face, cap, decorations,
// rankCode, missions.
constexpr std::array<CrewRecord, crewCount> demoCrew = {{
    {1, 0, 0, 82, 95, 12, 40, 20, 88, 35, 11, 40, 14, 6, 20, 5, 2, 2, 6, 9},     // Don Murphy
    {2, 0, 0, 76, 90, 10, 35, 25, 30, 91, 44, 12, 3, 11, 19, 12, 1, 34, 5, 9},   // Richard Davis
    {3, 0, 0, 90, 100, 15, 30, 93, 20, 40, 47, 60, 27, 2, 16, 0, 0, 127, 7, 9},  // Russ Williams
    {4, 0, 0, 70, 88, 14, 33, 78, 25, 45, 8, 24, 9, 8, 21, 3, 4, 18, 6, 8},      // Carl Hudson
    {5, 1, 3, 55, 48, 20, 74, 30, 15, 10, 36, 43, 30, 4, 22, 17, 6, 3, 2, 7},    // Mickey O'Rourke
    {6, 0, 0, 68, 85, 25, 58, 10, 12, 40, 52, 52, 12, 1, 23, 9, 3, 2, 1, 9},     // Sid Schwartz
    {7, 0, 0, 61, 80, 8, 81, 5, 6, 4, 25, 28, 5, 7, 24, 21, 7, 0, 0, 6},         // Jimmy Komalski
    {8, 0, 0, 73, 92, 11, 69, 7, 9, 6, 21, 34, 21, 9, 20, 14, 5, 2, 1, 9},       // Hank Matlock
    {9, 1, 5, 49, 37, 9, 72, 4, 8, 5, 58, 57, 17, 3, 22, 26, 8, 1, 0, 5},        // Tony Vasquez
    {10, 0, 0, 84, 97, 13, 86, 9, 7, 11, 7, 14, 8, 12, 21, 30, 9, 10, 3, 9},     // Bud Flynn
    {5, 0, 0, 70, 100, 10, 60, 22, 14, 12, 2, 45, 2, 5, 23, 6, 10, 0, 1, 0},     // Arnold Petersen
    {8, 0, 0, 65, 98, 7, 63, 3, 5, 9, 30, 19, 19, 10, 24, 19, 11, 0, 0, 2},      // Lou Hart
    {3, 0, 0, 79, 94, 12, 28, 71, 18, 33, 61, 39, 25, 1, 17, 2, 12, 2, 5, 3},    // Victor Montana
    {10, 3, 0, 58, 90, 6, 77, 8, 4, 7, 54, 9, 6, 6, 22, 23, 13, 2, 2, 4},        // Terry Callahan
    {1, 0, 0, 72, 99, 9, 37, 17, 80, 42, 16, 22, 11, 3, 18, 10, 14, 0, 5, 1},    // Freeman Houseman
    {7, 1, 8, 40, 52, 5, 66, 2, 3, 2, 45, 62, 28, 8, 25, 28, 15, 1, 0, 1},       // Rico York
    {2, 0, 0, 74, 96, 16, 29, 24, 36, 84, 19, 31, 4, 9, 19, 15, 0, 0, 6, 0},   // Gerald Loewenberg
    {9, 2, 0, 35, 60, 10, 70, 6, 5, 8, 33, 51, 16, 2, 23, 31, 3, 3, 1, 4},     // Mack Schultz
    {6, 0, 0, 80, 93, 30, 51, 12, 9, 36, 10, 0, 22, 12, 24, 7, 6, 0, 0, 0},    // Dan Agnew
    {4, 0, 0, 77, 91, 13, 31, 62, 22, 47, 55, 33, 1, 4, 20, 11, 1, 16, 5, 2},  // Tim Martel
}};

template <std::size_t size>
std::array<std::uint8_t, size> zeroPaddedName(std::string_view text) {
    std::array<std::uint8_t, size> name{};
    std::copy_n(text.begin(), std::min(size, text.size()), name.begin());
    return name;
}

}  // namespace

SaveImage demoCampaignImage() {
    SaveGame game;
    PlaneRecord& plane = game.plane;
    plane.status = 0;  // Operational
    plane.date = demoPlaneDate;
    plane.insignia = 3;
    plane.planeName = zeroPaddedName<planeNameSize>(demoPlaneName);
    plane.playerName = zeroPaddedName<playerNameSize>(demoPlayerName);
    plane.missionsCompleted = static_cast<std::int16_t>(demoMissions.size());
    plane.missionsAborted = 2;
    plane.missionsStarted =
        static_cast<std::int16_t>(plane.missionsCompleted + plane.missionsAborted);
    plane.planesShotDown = 14;
    std::copy(demoMissions.begin(), demoMissions.end(), game.missionLog.begin());
    game.crew = demoCrew;
    return encodeSaveGame(game, SaveImage{});
}

}  // namespace crewdesk
