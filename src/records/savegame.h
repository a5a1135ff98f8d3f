#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace crewdesk {

inline constexpr std::size_t saveImageSize = 822;
inline constexpr int missionCount = 25;
inline constexpr int crewCount = 20;
inline constexpr std::size_t planeNameSize = 17;
inline constexpr std::size_t playerNameSize = 18;

// The bytes of each record in the file: the plane's, one mission entry's, one crew
// member's.
inline constexpr std::size_t planeRecordSize = 52;
inline constexpr std::size_t missionEntrySize = 10;
inline constexpr std::size_t crewRecordSize = 26;

struct PlaneRecord {
    std::int16_t status = 0;
    std::int16_t date = 0;
    std::int16_t insignia = 0;
    std::array<std::uint8_t, planeNameSize> planeName{};
    std::array<std::uint8_t, playerNameSize> playerName{};
    std::int16_t missionsStarted = 0;
    std::int16_t missionsAborted = 0;
    std::int16_t missionsCompleted = 0;
    std::int16_t planesShotDown = 0;
    friend bool operator==(const PlaneRecord&, const PlaneRecord&) = default;
};

struct MissionRecord {
    std::int16_t result = 0;
    std::int16_t date = 0;
    std::int16_t target = 0;
    std::int16_t victories = 0;
    std::uint8_t opaqueByte = 0;
    friend bool operator==(const MissionRecord&, const MissionRecord&) = default;
};

struct CrewRecord {
    std::int16_t position = 0;
    std::uint8_t condition = 0;
    std::uint8_t recovery = 0;
    std::uint8_t morale = 0;
    std::uint8_t health = 0;
    std::uint8_t medical = 0;
    std::uint8_t gunnery = 0;
    std::uint8_t piloting = 0;
    std::uint8_t bombing = 0;
    std::uint8_t navigation = 0;
    std::uint8_t firstName = 0;
    std::uint8_t surname = 0;
    std::uint8_t birthDay = 0;
    std::uint8_t birthMonth = 0;
    std::uint8_t birthYear = 0;
    std::uint8_t face = 0;
    std::uint8_t cap = 0;
    std::uint8_t decorations = 0;
    std::uint8_t rankCode = 0;
    std::uint8_t missions = 0;
    friend bool operator==(const CrewRecord&, const CrewRecord&) = default;
};

// The mission-log entries in use: missionsCompleted, which a file may hold at any
// value, limited to the 25 entries of the log. Saving keeps these, the victories rules
// sum them.
constexpr int missionsInUse(const PlaneRecord& plane) {
    return plane.missionsCompleted < 0              ? 0
           : plane.missionsCompleted > missionCount ? missionCount
                                                    : plane.missionsCompleted;
}

// The one loaded campaign. Its file stays open in the context (Context::loaded), which
// keeps the file's bytes too: a save takes the bytes the records do not decode from them.
struct SaveGame {
    std::string fileName;  // as typed, without ".BSG"; at most 8 characters
    PlaneRecord plane;
    std::array<MissionRecord, missionCount> missionLog{};
    std::array<CrewRecord, crewCount> crew{};
    friend bool operator==(const SaveGame&, const SaveGame&) = default;
};

// Whether two campaigns hold the same records, whatever names they were typed as.
inline bool sameRecords(const SaveGame& a, const SaveGame& b) {
    return a.plane == b.plane && a.missionLog == b.missionLog && a.crew == b.crew;
}

}  // namespace crewdesk
