/*
 * Checks the conversion between an 822-byte save image and a SaveGame in both directions, against
 * offsets listed here. An image filled with a known pattern, or with zeros, is decoded, sometimes
 * edited, and encoded over a base image, and the bytes are then compared one by one. The base
 * matters because encoding takes from it the bytes that no field covers. The image holds the plane
 * record, then 25 mission entries of 10 bytes from offset 52, then 20 crew records of 26 bytes
 * from offset 302.
 */
#include "savefile/codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace crewdesk {
namespace {

// Every byte differs from both neighbours, so a field read or written one byte off shows.
SaveImage canaryImage() {
    SaveImage image{};
    for (std::size_t i = 0; i < image.size(); ++i) {
        // The cast keeps the low eight bits, so neighbours differ by 7 modulo 256: byte 34 is 251
        // and byte 35 is 2.
        image[i] = static_cast<std::uint8_t>(i * 7 + 13);
    }
    return image;
}

void setWord(SaveImage& image, std::size_t offset, int value) {
    // Negative values wrap modulo 65536 here, so -3 becomes 0xFFFD and is stored as FD FF, while
    // 300 is stored as 2C 01.
    const auto bits = static_cast<std::uint16_t>(value);
    image[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    image[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t wordAt(const SaveImage& image, std::size_t offset) {
    // The bytes are joined as an int first; the cast then turns a set top bit into a negative
    // number, so 00 80 gives -32768.
    return static_cast<std::int16_t>(image[offset] | (image[offset + 1] << 8));
}

// The layout, written out independently of the codec.
const std::pair<std::int16_t PlaneRecord::*, std::size_t> planeWords[] = {
    {&PlaneRecord::status, 0},           {&PlaneRecord::date, 2},
    {&PlaneRecord::insignia, 4},         {&PlaneRecord::missionsStarted, 42},
    {&PlaneRecord::missionsAborted, 44}, {&PlaneRecord::missionsCompleted, 46},
    {&PlaneRecord::planesShotDown, 48},
};
const std::pair<std::int16_t MissionRecord::*, std::size_t> missionWords[] = {
    {&MissionRecord::result, 0},
    {&MissionRecord::date, 2},
    {&MissionRecord::target, 4},
    {&MissionRecord::victories, 6},
};
// Byte 8 of an entry, just before this one, belongs to no field, so encoding has to keep the
// base's value there while the entry is in use.
constexpr std::size_t opaqueByteAt = 9;
// Bytes 3, 4 and 23 to 25 of a crew record appear in no table, so the encoding test expects them
// to stay as the base has them.
const std::pair<std::uint8_t CrewRecord::*, std::size_t> crewBytes[] = {
    {&CrewRecord::condition, 2},   {&CrewRecord::recovery, 5},     {&CrewRecord::morale, 6},
    {&CrewRecord::health, 7},      {&CrewRecord::medical, 8},      {&CrewRecord::gunnery, 9},
    {&CrewRecord::piloting, 10},   {&CrewRecord::bombing, 11},     {&CrewRecord::navigation, 12},
    {&CrewRecord::firstName, 13},  {&CrewRecord::surname, 14},     {&CrewRecord::birthDay, 15},
    {&CrewRecord::birthMonth, 16}, {&CrewRecord::birthYear, 17},   {&CrewRecord::face, 18},
    {&CrewRecord::cap, 19},        {&CrewRecord::decorations, 20}, {&CrewRecord::rankCode, 21},
    {&CrewRecord::missions, 22},
};
constexpr std::size_t positionAt = 0;

std::size_t missionStart(std::size_t entry) {
    // Entry 24 starts at 292. Entry 25, one past the last, gives 302, where the crew begins, and
    // the round trip test uses that to mean that nothing is cleared.
    return 52 + 10 * entry;
}
std::size_t crewStart(std::size_t member) {
    // Member 19 starts at 796 and ends at 822, the end of the image.
    return 302 + 26 * member;
}

TEST(Codec, DecodesEveryFieldFromItsOffset) {
    const SaveImage image = canaryImage();
    const SaveGame game = decodeSaveGame(image);

    // The image does not carry the file name; a load fills it in after decoding.
    EXPECT_TRUE(game.fileName.empty());
    for (const auto& [field, offset] : planeWords) {
        EXPECT_EQ(game.plane.*field, wordAt(image, offset)) << "plane offset " << offset;
    }
    for (std::size_t i = 0; i < planeNameSize; ++i) {
        EXPECT_EQ(game.plane.planeName[i], image[6 + i]) << "plane name byte " << i;
    }
    for (std::size_t i = 0; i < playerNameSize; ++i) {
        EXPECT_EQ(game.plane.playerName[i], image[23 + i]) << "player name byte " << i;
    }
    for (std::size_t entry = 0; entry < missionCount; ++entry) {
        const MissionRecord& mission = game.missionLog[entry];
        for (const auto& [field, offset] : missionWords) {
            EXPECT_EQ(mission.*field, wordAt(image, missionStart(entry) + offset))
                << "mission " << entry << " +" << offset;
        }
        EXPECT_EQ(mission.opaqueByte, image[missionStart(entry) + opaqueByteAt]) << entry;
    }
    for (std::size_t member = 0; member < crewCount; ++member) {
        const CrewRecord& crew = game.crew[member];
        EXPECT_EQ(crew.position, wordAt(image, crewStart(member) + positionAt)) << member;
        for (const auto& [field, offset] : crewBytes) {
            EXPECT_EQ(crew.*field, image[crewStart(member) + offset])
                << "crew " << member << " +" << offset;
        }
    }
}

TEST(Codec, WordsAreLittleEndianTwosComplement) {
    const std::pair<std::pair<std::uint8_t, std::uint8_t>, int> cases[] = {
        {{0x34, 0x12}, 0x1234}, {{0xFF, 0xFF}, -1}, {{0x00, 0x80}, -32768}, {{0xFF, 0x7F}, 32767}};
    for (const auto& [bytes, value] : cases) {
        SaveImage image{};
        image[48] = bytes.first;
        image[49] = bytes.second;
        const SaveGame game = decodeSaveGame(image);
        EXPECT_EQ(game.plane.planesShotDown, value);
        // The base is all zeros, so a nonzero byte in the result can only have come from the
        // decoded value and not from the base.
        const SaveImage encoded = encodeSaveGame(game, SaveImage{});
        EXPECT_EQ(encoded[48], bytes.first) << value;
        EXPECT_EQ(encoded[49], bytes.second) << value;
    }
}

// Every field changed at once: exactly the field bytes change, each where the layout puts it,
// and every byte between them keeps the base's canary.
TEST(Codec, EncodesEveryFieldAtItsOffsetAndNothingElse) {
    const SaveImage base = canaryImage();
    SaveGame game = decodeSaveGame(base);
    game.plane.missionsCompleted = 25;  // every entry in use, none cleared
    SaveImage expected = base;
    auto changeWord = [&](std::int16_t& field, std::size_t offset) {
        // Complementing flips every bit, so the new value can never equal the old one, and a field
        // that the encoder skipped would show.
        field = static_cast<std::int16_t>(~field);
        setWord(expected, offset, field);
    };
    auto changeByte = [&](std::uint8_t& field, std::size_t offset) {
        field = static_cast<std::uint8_t>(~field);
        expected[offset] = field;
    };
    for (const auto& [field, offset] : planeWords) {
        // The count has to stay at 25: its complement, -26, would make the encoder clear the whole
        // mission log.
        if (field != &PlaneRecord::missionsCompleted) {
            changeWord(game.plane.*field, offset);
        }
    }
    setWord(expected, 46, 25);
    for (std::size_t i = 0; i < planeNameSize; ++i) {
        changeByte(game.plane.planeName[i], 6 + i);
    }
    for (std::size_t i = 0; i < playerNameSize; ++i) {
        changeByte(game.plane.playerName[i], 23 + i);
    }
    // The last two of the plane name's 17 bytes are written as zero, although the loop above
    // changed them in the game.
    expected[21] = 0;
    expected[22] = 0;
    for (std::size_t entry = 0; entry < missionCount; ++entry) {
        for (const auto& [field, offset] : missionWords) {
            changeWord(game.missionLog[entry].*field, missionStart(entry) + offset);
        }
        changeByte(game.missionLog[entry].opaqueByte, missionStart(entry) + opaqueByteAt);
    }
    for (std::size_t member = 0; member < crewCount; ++member) {
        changeWord(game.crew[member].position, crewStart(member) + positionAt);
        for (const auto& [field, offset] : crewBytes) {
            changeByte(game.crew[member].*field, crewStart(member) + offset);
        }
    }

    const SaveImage encoded = encodeSaveGame(game, base);
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        EXPECT_EQ(encoded[i], expected[i]) << "offset " << i;
    }
}

// Decoding and encoding over the same file gives the file back, but for the two last
// plane-name bytes and the entries beyond the completed missions, which become zero.
TEST(Codec, RoundTripOverTheSameBaseClearsOnlyWhatSavingClears) {
    // For clearing, the count is limited to 0 to 25. With 24, bytes 292 to 301 become zero; with
    // -3, everything from 52 to 301; with 26 or 300, nothing. The count itself goes back to the
    // file unlimited, so 300 stays 300.
    const std::pair<int, std::size_t> completedAndKept[] = {
        {-3, 0}, {0, 0}, {1, 1}, {3, 3}, {24, 24}, {25, 25}, {26, 25}, {300, 25}};
    for (const auto& [completed, kept] : completedAndKept) {
        SCOPED_TRACE("missionsCompleted " + std::to_string(completed));
        SaveImage base = canaryImage();
        setWord(base, 46, completed);
        setWord(base, 0, 9);           // a status outside its range
        base[crewStart(0) + 6] = 200;  // a morale outside its range
        const SaveGame game = decodeSaveGame(base);
        // Neither direction forces a value into its range, so opening and saving an unusual file
        // does not alter such values.
        EXPECT_EQ(game.plane.status, 9);
        EXPECT_EQ(game.crew[0].morale, 200);

        const SaveImage encoded = encodeSaveGame(game, base);
        for (std::size_t i = 0; i < encoded.size(); ++i) {
            const bool cleared = i == 21 || i == 22 || (i >= missionStart(kept) && i < 302);
            EXPECT_EQ(encoded[i], cleared ? 0 : base[i]) << "offset " << i;
        }
    }
}

// Decoding leaves the log whole and the clearing happens while encoding, so an edit to an unused
// entry lives in the game until a save drops it.
TEST(Codec, ClearedEntriesStillDecodeAndCanBeEditedBeforeSaving) {
    SaveImage base = canaryImage();
    setWord(base, 46, 3);
    SaveGame game = decodeSaveGame(base);
    EXPECT_EQ(game.missionLog[24].victories, wordAt(base, missionStart(24) + 6));
    EXPECT_NE(game.missionLog[3], MissionRecord{});

    game.missionLog[3].target = 64;  // entry 4 is beyond the completed missions
    const SaveImage encoded = encodeSaveGame(game, base);
    // These are bytes 82 to 91, with the edited target at 86 and the entry's byte 8, which no
    // field covers but which is cleared as well.
    for (std::size_t i = missionStart(3); i < missionStart(4); ++i) {
        EXPECT_EQ(encoded[i], 0) << "offset " << i;
    }
    // Offsets 80 and 81 end the third entry, which is still in use; they would show clearing that
    // starts too early.
    EXPECT_EQ(encoded[missionStart(2) + 8], base[missionStart(2) + 8]);
    EXPECT_EQ(encoded[missionStart(2) + 9], base[missionStart(2) + 9]);
}

}  // namespace
}  // namespace crewdesk
