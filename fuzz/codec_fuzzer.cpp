// The save-file codec under any bytes: whatever a file holds is padded or cut to the image
// as loading does, decoded, encoded over that image and decoded again. Every field must come
// back as it was, except what encoding itself defines: the last two plane-name bytes become
// zero, and so does every mission entry beyond missionsCompleted (taken as 0..25). The
// encoded bytes must equal the base wherever no such rule applies, so a field written at the
// wrong offset shows too. A second encoding over the complement of the base, where every
// byte differs, shows a field that encoding forgets to write.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "savefile/codec.h"

namespace crewdesk {
namespace {

[[noreturn]] void violation(const char* what, int index, long expected, long actual) {
    std::fprintf(stderr, "codec_fuzzer: %s [%d]: expected %ld, got %ld\n", what, index, expected,
                 actual);
    std::abort();
}

void require(const char* what, int index, long expected, long actual) {
    if (expected != actual) {
        violation(what, index, expected, actual);
    }
}

struct PlaneWord {
    const char* name;
    std::int16_t PlaneRecord::*field;
};
constexpr PlaneWord planeWords[] = {
    {"status", &PlaneRecord::status},
    {"date", &PlaneRecord::date},
    {"insignia", &PlaneRecord::insignia},
    {"missionsStarted", &PlaneRecord::missionsStarted},
    {"missionsAborted", &PlaneRecord::missionsAborted},
    {"missionsCompleted", &PlaneRecord::missionsCompleted},
    {"planesShotDown", &PlaneRecord::planesShotDown},
};

struct MissionWord {
    const char* name;
    std::int16_t MissionRecord::*field;
};
constexpr MissionWord missionWords[] = {
    {"mission.result", &MissionRecord::result},
    {"mission.date", &MissionRecord::date},
    {"mission.target", &MissionRecord::target},
    {"mission.victories", &MissionRecord::victories},
};

struct CrewByte {
    const char* name;
    std::uint8_t CrewRecord::*field;
};
constexpr CrewByte crewBytes[] = {
    {"crew.condition", &CrewRecord::condition},
    {"crew.recovery", &CrewRecord::recovery},
    {"crew.morale", &CrewRecord::morale},
    {"crew.health", &CrewRecord::health},
    {"crew.medical", &CrewRecord::medical},
    {"crew.gunnery", &CrewRecord::gunnery},
    {"crew.piloting", &CrewRecord::piloting},
    {"crew.bombing", &CrewRecord::bombing},
    {"crew.navigation", &CrewRecord::navigation},
    {"crew.firstName", &CrewRecord::firstName},
    {"crew.surname", &CrewRecord::surname},
    {"crew.birthDay", &CrewRecord::birthDay},
    {"crew.birthMonth", &CrewRecord::birthMonth},
    {"crew.birthYear", &CrewRecord::birthYear},
    {"crew.face", &CrewRecord::face},
    {"crew.cap", &CrewRecord::cap},
    {"crew.decorations", &CrewRecord::decorations},
    {"crew.rankCode", &CrewRecord::rankCode},
    {"crew.missions", &CrewRecord::missions},
};

constexpr std::size_t planeNameCharacters = 15;  // bytes 15 and 16 (offsets 21, 22) end zero

int missionsKept(const SaveGame& game) {
    return std::clamp<int>(game.plane.missionsCompleted, 0, missionCount);
}

// `after` is `before` encoded and decoded again.
void compareRecords(const SaveGame& before, const SaveGame& after) {
    for (const PlaneWord& word : planeWords) {
        require(word.name, 0, before.plane.*word.field, after.plane.*word.field);
    }
    for (std::size_t i = 0; i < planeNameSize; ++i) {
        const long expected = i < planeNameCharacters ? before.plane.planeName[i] : 0;
        require("planeName", static_cast<int>(i), expected, after.plane.planeName[i]);
    }
    for (std::size_t i = 0; i < playerNameSize; ++i) {
        require("playerName", static_cast<int>(i), before.plane.playerName[i],
                after.plane.playerName[i]);
    }
    const int kept = missionsKept(before);
    for (int entry = 0; entry < missionCount; ++entry) {
        const MissionRecord& was = before.missionLog[static_cast<std::size_t>(entry)];
        const MissionRecord& is = after.missionLog[static_cast<std::size_t>(entry)];
        const bool inUse = entry < kept;
        for (const MissionWord& word : missionWords) {
            require(word.name, entry, inUse ? was.*word.field : 0, is.*word.field);
        }
        require("mission.opaqueByte", entry, inUse ? was.opaqueByte : 0, is.opaqueByte);
    }
    for (int member = 0; member < crewCount; ++member) {
        const CrewRecord& was = before.crew[static_cast<std::size_t>(member)];
        const CrewRecord& is = after.crew[static_cast<std::size_t>(member)];
        require("crew.position", member, was.position, is.position);
        for (const CrewByte& byte : crewBytes) {
            require(byte.name, member, was.*byte.field, is.*byte.field);
        }
    }
}

// Encoding over the very image it was decoded from changes nothing but what the rules say.
void compareWithBase(const SaveGame& game, const SaveImage& base, const SaveImage& encoded) {
    const std::size_t clearedFrom =
        missionLogOffset + missionEntrySize * static_cast<std::size_t>(missionsKept(game));
    for (std::size_t offset = 0; offset < saveImageSize; ++offset) {
        const bool zeroed =
            offset == 21 || offset == 22 || (offset >= clearedFrom && offset < crewOffset);
        require("image byte", static_cast<int>(offset), zeroed ? 0 : base[offset], encoded[offset]);
    }
}

}  // namespace
}  // namespace crewdesk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace crewdesk;
    // As loading reads a file: its first bytes, zeros past its end.
    SaveImage base{};
    std::copy_n(data, std::min(size, saveImageSize), base.begin());

    const SaveGame decoded = decodeSaveGame(base);
    const SaveImage encoded = encodeSaveGame(decoded, base);
    compareRecords(decoded, decodeSaveGame(encoded));
    compareWithBase(decoded, base, encoded);

    SaveImage otherBase{};
    std::transform(base.begin(), base.end(), otherBase.begin(),
                   [](std::uint8_t byte) { return static_cast<std::uint8_t>(~byte); });
    compareRecords(decoded, decodeSaveGame(encodeSaveGame(decoded, otherBase)));
    return 0;
}
