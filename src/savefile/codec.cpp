/*
 * Translates between the fixed-size save image and the SaveGame record, field by field at fixed
 * offsets. Decoding and encoding each spell out the same offsets by hand, so a field that moves or
 * is added must change in both. Two-byte values go through get16 and put16, name arrays through
 * getBytes and putBytes, and the remaining fields are single bytes copied directly. Encoding
 * starts from a base image and lays the fields over it, so bytes that decoding skips survive a
 * load and save.
 */
#include "savefile/codec.h"

#include <algorithm>

namespace crewdesk {

namespace {

using ImageView = std::span<const std::uint8_t, saveImageSize>;

// Signed 16-bit, least significant byte first, two's complement.
std::int16_t get16(ImageView image, std::size_t offset) {
    // Bytes FE FF join to 0xFFFE, which the last cast turns into -2; 2C 01 gives 300.
    const auto low = static_cast<unsigned>(image[offset]);
    const auto high = static_cast<unsigned>(image[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// The inverse of get16: going through unsigned first makes -2 into 0xFFFE, stored as FE FF.
void put16(SaveImage& image, std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    image[offset] = static_cast<std::uint8_t>(bits & 0xFFU);
    image[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// The array's type sets how many bytes are copied, so lengthening a field also reads further into
// the image; the caller keeps offset + size within it.
template <std::size_t size>
void getBytes(ImageView image, std::size_t offset, std::array<std::uint8_t, size>& field) {
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), size, field.begin());
}

// Writes the whole array, including whatever follows the end of a shorter name.
template <std::size_t size>
void putBytes(SaveImage& image, std::size_t offset, const std::array<std::uint8_t, size>& field) {
    std::copy(field.begin(), field.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Entry 0 is at 52 and entry 3 at 82. Entry 25 would be at 302, which is crewOffset, so the log
// has room for 25 entries.
std::size_t missionAt(int entry) {
    return missionLogOffset + missionEntrySize * static_cast<std::size_t>(entry);
}

// Member 0 is at 302 and member 2 at 354.
std::size_t crewAt(int member) {
    return crewOffset + crewRecordSize * static_cast<std::size_t>(member);
}

}  // namespace

// Values are taken as stored, with no range check, so code that uses one as an index must check it
// first.
SaveGame decodeSaveGame(ImageView image) {
    SaveGame game;
    PlaneRecord& plane = game.plane;
    plane.status = get16(image, 0);
    plane.date = get16(image, 2);
    plane.insignia = get16(image, 4);
    getBytes(image, 6, plane.planeName);    // 6..22
    getBytes(image, 23, plane.playerName);  // 23..40; 41 not used
    plane.missionsStarted = get16(image, 42);
    plane.missionsAborted = get16(image, 44);
    plane.missionsCompleted = get16(image, 46);
    plane.planesShotDown = get16(image, 48);  // 50, 51 not used

    // Every entry is read, even those beyond missionsCompleted, which encoding may later clear.
    for (int entry = 0; entry < missionCount; ++entry) {
        const std::size_t at = missionAt(entry);
        MissionRecord& mission = game.missionLog[static_cast<std::size_t>(entry)];
        mission.result = get16(image, at + 0);
        mission.date = get16(image, at + 2);
        mission.target = get16(image, at + 4);
        mission.victories = get16(image, at + 6);  // +8 not used
        // Held only to be written back unchanged with its entry.
        mission.opaqueByte = image[at + 9];
    }

    for (int member = 0; member < crewCount; ++member) {
        const std::size_t at = crewAt(member);
        CrewRecord& crew = game.crew[static_cast<std::size_t>(member)];
        crew.position = get16(image, at + 0);
        crew.condition = image[at + 2];  // +3, +4 not used
        crew.recovery = image[at + 5];
        crew.morale = image[at + 6];
        crew.health = image[at + 7];
        crew.medical = image[at + 8];
        crew.gunnery = image[at + 9];
        crew.piloting = image[at + 10];
        crew.bombing = image[at + 11];
        crew.navigation = image[at + 12];
        crew.firstName = image[at + 13];
        crew.surname = image[at + 14];
        crew.birthDay = image[at + 15];
        crew.birthMonth = image[at + 16];
        crew.birthYear = image[at + 17];
        crew.face = image[at + 18];
        crew.cap = image[at + 19];
        crew.decorations = image[at + 20];
        crew.rankCode = image[at + 21];
        crew.missions = image[at + 22];  // +23..+25 not used
    }
    return game;
}

SaveImage encodeSaveGame(const SaveGame& game, ImageView base) {
    SaveImage image{};
    // This copy must come before any field is written, or it would undo them; it supplies the
    // unused bytes such as 41, 50 and 51.
    std::copy(base.begin(), base.end(), image.begin());

    const PlaneRecord& plane = game.plane;
    put16(image, 0, plane.status);
    put16(image, 2, plane.date);
    put16(image, 4, plane.insignia);
    // This covers bytes 21 and 22 as well, so the two zeros below have to come after it.
    putBytes(image, 6, plane.planeName);    // 6..22
    putBytes(image, 23, plane.playerName);  // 23..40
    // The plane name holds at most 15 characters; the game expects its last two bytes zero.
    image[21] = 0;
    image[22] = 0;
    put16(image, 42, plane.missionsStarted);
    put16(image, 44, plane.missionsAborted);
    put16(image, 46, plane.missionsCompleted);
    put16(image, 48, plane.planesShotDown);

    // Crew records have no count in use: all are written, while their unused bytes +3, +4 and +23
    // to +25 stay as in the base.
    for (int member = 0; member < crewCount; ++member) {
        const std::size_t at = crewAt(member);
        const CrewRecord& crew = game.crew[static_cast<std::size_t>(member)];
        put16(image, at + 0, crew.position);
        image[at + 2] = crew.condition;
        image[at + 5] = crew.recovery;
        image[at + 6] = crew.morale;
        image[at + 7] = crew.health;
        image[at + 8] = crew.medical;
        image[at + 9] = crew.gunnery;
        image[at + 10] = crew.piloting;
        image[at + 11] = crew.bombing;
        image[at + 12] = crew.navigation;
        image[at + 13] = crew.firstName;
        image[at + 14] = crew.surname;
        image[at + 15] = crew.birthDay;
        image[at + 16] = crew.birthMonth;
        image[at + 17] = crew.birthYear;
        image[at + 18] = crew.face;
        image[at + 19] = crew.cap;
        image[at + 20] = crew.decorations;
        image[at + 21] = crew.rankCode;
        image[at + 22] = crew.missions;
    }

    // Only the completed missions are kept; the rest of the log is cleared.
    const int inUse = missionsInUse(plane);
    // Byte +8 of an entry in use is not written and keeps the base's value.
    for (int entry = 0; entry < inUse; ++entry) {
        const std::size_t at = missionAt(entry);
        const MissionRecord& mission = game.missionLog[static_cast<std::size_t>(entry)];
        put16(image, at + 0, mission.result);
        put16(image, at + 2, mission.date);
        put16(image, at + 4, mission.target);
        put16(image, at + 6, mission.victories);
        image[at + 9] = mission.opaqueByte;
    }
    // Clears from the first unused entry up to the crew records, base bytes included: with 7
    // missions in use, 122 to 301. With 25 the range is empty; a larger count would put its start
    // past its end.
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(missionAt(inUse)),
              image.begin() + static_cast<std::ptrdiff_t>(crewOffset), std::uint8_t{0});
    return image;
}

}  // namespace crewdesk
