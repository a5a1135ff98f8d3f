/*
 * Translates between a save file's bytes and the SaveGame records, in both directions from the one
 * fieldRows table, so that reading and writing share each field's place and type. A row's stored
 * variant gives a record type, a value type and an offset; forEachRecord walks the records of that
 * type, and getValue or putValue moves one value. Rows holding monostate have no bytes in the
 * image and are passed over.
 */
#include "savefile/codec.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "roster/field_rows.h"

namespace crewdesk {

namespace {

using ImageView = std::span<const std::uint8_t, saveImageSize>;

// Signed 16-bit, least significant byte first, two's complement.
std::int16_t get16(ImageView image, std::size_t offset) {
    // Bytes FE FF give 0xFFFE, which the signed cast turns into -2; 8E 00 gives 142.
    const auto low = static_cast<unsigned>(image[offset]);
    const auto high = static_cast<unsigned>(image[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void put16(SaveImage& image, std::size_t offset, std::int16_t value) {
    // Going through unsigned gives the two's complement bits: -2 becomes 0xFFFE, stored as FE,
    // then FF.
    const auto bits = static_cast<std::uint16_t>(value);
    image[offset] = static_cast<std::uint8_t>(bits & 0xFFU);
    image[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

template <std::size_t size>
void getBytes(ImageView image, std::size_t offset, std::array<std::uint8_t, size>& field) {
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), size, field.begin());
}

template <std::size_t size>
void putBytes(SaveImage& image, std::size_t offset, const std::array<std::uint8_t, size>& field) {
    std::copy(field.begin(), field.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::size_t missionAt(int entry) {
    return missionLogOffset + missionEntrySize * static_cast<std::size_t>(entry);
}

std::size_t crewAt(int member) {
    return crewOffset + crewRecordSize * static_cast<std::size_t>(member);
}

// One stored value at a place of the image, as its type is stored there.
template <typename Value>
Value getValue(ImageView image, std::size_t at) {
    if constexpr (std::is_same_v<Value, std::int16_t>) {
        return get16(image, at);
    } else if constexpr (std::is_same_v<Value, std::uint8_t>) {
        return image[at];
    } else {
        // What is neither integer type is taken as a byte array, whose own size sets how many
        // bytes are copied.
        Value bytes{};
        getBytes(image, at, bytes);
        return bytes;
    }
}

template <typename Value>
void putValue(SaveImage& image, std::size_t at, const Value& value) {
    if constexpr (std::is_same_v<Value, std::int16_t>) {
        put16(image, at, value);
    } else if constexpr (std::is_same_v<Value, std::uint8_t>) {
        image[at] = value;
    } else {
        putBytes(image, at, value);
    }
}

// Every record of a field's kind with its place in the image, `visit(record, offset)`:
// the plane once, each crew record, and the first `missionEntries` entries of the log.
template <typename Record, typename Game, typename Visit>
void forEachRecord(Game& game, int missionEntries, Visit visit) {
    // Game deduces as const or not, so one walk serves both encoding and decoding. A Record that
    // is neither plane nor crew is treated as a mission.
    if constexpr (std::is_same_v<Record, PlaneRecord>) {
        visit(game.plane, std::size_t{0});
    } else if constexpr (std::is_same_v<Record, CrewRecord>) {
        for (int member = 0; member < crewCount; ++member) {
            visit(game.crew[static_cast<std::size_t>(member)], crewAt(member));
        }
    } else {
        for (int entry = 0; entry < missionEntries; ++entry) {
            visit(game.missionLog[static_cast<std::size_t>(entry)], missionAt(entry));
        }
    }
}

void decodeField(ImageView image, const Stored& stored, SaveGame& game) {
    std::visit(
        [&](const auto& member) {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                using Value = typename Kind::ValueType;
                // All missionCount entries are read, so the result does not depend on the
                // completed count having been decoded yet.
                forEachRecord<typename Kind::RecordType>(
                    game, missionCount, [&](auto& record, std::size_t at) {
                        record.*member.field = getValue<Value>(image, at + member.offset);
                    });
            }
        },
        stored);
}

void encodeField(SaveImage& image, const Stored& stored, const SaveGame& game, int entriesKept) {
    std::visit(
        [&](const auto& member) {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                // entriesKept limits the mission log alone; plane and crew are written in full.
                forEachRecord<typename Kind::RecordType>(
                    game, entriesKept, [&](const auto& record, std::size_t at) {
                        putValue(image, at + member.offset, record.*member.field);
                    });
            }
        },
        stored);
}

}  // namespace

SaveGame decodeSaveGame(ImageView image) {
    SaveGame game;
    for (const FieldRow& row : fieldRows) {
        decodeField(image, row.stored, game);
    }
    return game;
}

SaveImage encodeSaveGame(const SaveGame& game, ImageView base) {
    SaveImage image{};
    std::copy(base.begin(), base.end(), image.begin());
    // Only the completed missions are kept; the rest of the log is cleared.
    const int inUse = missionsInUse(game.plane);
    // Log entries from inUse on are not written here and hold the base's bytes until the fill
    // below.
    for (const FieldRow& row : fieldRows) {
        encodeField(image, row.stored, game, inUse);
    }
    // The plane name holds at most 15 characters; the game expects its last two bytes zero.
    const auto& planeName = std::get<Member<PlaneRecord, std::array<std::uint8_t, planeNameSize>>>(
        fieldRow(Field::planeName).stored);
    // Has to follow the loop, which writes the name's full array. The offset serves directly as an
    // image position because the plane's record starts at 0.
    image[planeName.offset + planeNameSize - 2] = 0;
    image[planeName.offset + planeNameSize - 1] = 0;
    // With seven missions in use, entries 0 to 6 stay and clearing runs from entry 7 up to the
    // crew. A full log makes the range empty; inUse must not exceed missionCount, or the start
    // would pass the end.
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(missionAt(inUse)),
              image.begin() + static_cast<std::ptrdiff_t>(crewOffset), std::uint8_t{0});
    return image;
}

// Takes no base, so bytes no field covers are zero and equal records give equal images.
SaveImage encodeAllRecords(const SaveGame& game) {
    SaveImage image{};
    for (const FieldRow& row : fieldRows) {
        encodeField(image, row.stored, game, missionCount);
    }
    return image;
}

}  // namespace crewdesk
