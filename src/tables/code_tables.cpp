/*
 * Turns small integer codes into fixed-width screen texts. Each public function passes its code
 * through lookUp, which checks the range and picks a table entry or a fallback. Position,
 * condition and rank texts are then padded on the right, result texts get blanks on both sides,
 * and status texts carry their padding in the table. The tables are constant, so calls are
 * independent and may come in any order.
 */
#include "tables/code_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace crewdesk {

namespace {

constexpr std::string_view unknownText = "?";

constexpr std::array<std::string_view, 5> statusNames = {
    "Operational      ", "Tour completed   ", "Missing in action",
    "Crashed          ", "Demobilised      ",
};

// Positions start at code 1; code 0 has no text.
constexpr std::int16_t firstPositionCode = 1;
// An entry's place is its code less one: code 1 gives the first text, code 10 the last. Reordering
// would rename the positions in existing saves.
constexpr std::array<std::string_view, 10> positionNames = {
    "Bomber    ",
    "Navigator ",
    "Pilot ",
    "Co-pilot ",
    "Engeener - gunner     ",
    "Radio",
    "Bowl gunner        ",
    "Left waist gunner ",
    "Right waist gunner ",
    "Tail gunner         ",
};

constexpr std::array<std::string_view, 4> conditionNames = {
    "Valid",
    "Wounded",
    "Prisoner of war     ",
    "Transferred HQ     ",
};

constexpr std::array<std::string_view, 10> rankNames = {
    "Sergeant",       "Staff sergeant",    "Technical sergeant", "Master sergeant",
    "First sergeant", "Second lieutenant", "Lieutenant",         "Captain",
    "Major ",         "Lt colonel",
};

constexpr std::array<std::string_view, 4> resultNames = {
    "Complete miss",
    "Nearly miss",
    "Superficial hit",
    "Direct hit",
};

constexpr std::size_t positionWidth = 22;
constexpr std::size_t conditionWidth = 20;
constexpr std::size_t rankWidth = 20;
constexpr double resultWidth = 28.0;
constexpr double maxCentringBlanks = 10.0;

template <std::size_t N>
std::string_view lookUp(const std::array<std::string_view, N>& names, std::int16_t code,
                        std::int16_t firstCode, std::string_view missing) {
    // The subtraction is done in int, so even the lowest 16-bit code cannot overflow. Position
    // code 0 gives -1 and falls to the missing text.
    const int index = code - firstCode;
    if (index < 0 || index >= static_cast<int>(N)) {
        return missing;
    }
    return names[static_cast<std::size_t>(index)];
}

std::string paddedRight(std::string_view text, std::size_t width) {
    std::string padded(text);
    // Taking the larger of the two sizes means a text longer than the field is kept whole, not
    // cut.
    padded.resize(std::max(width, padded.size()), ' ');
    return padded;
}

}  // namespace

std::string statusText(std::int16_t code) {
    return std::string(lookUp(statusNames, code, 0, unknownText));
}

std::string positionText(std::int16_t code) {
    return paddedRight(lookUp(positionNames, code, firstPositionCode, unknownText), positionWidth);
}

std::string conditionText(std::int16_t code) {
    return paddedRight(lookUp(conditionNames, code, 0, unknownText), conditionWidth);
}

std::string rankText(std::int16_t code) {
    return paddedRight(lookUp(rankNames, code, 0, unknownText), rankWidth);
}

std::string resultText(std::int16_t code) {
    const std::string_view name = lookUp(resultNames, code, 0, std::string_view{});
    // Halves round to the even neighbour (the default rounding mode), which is why
    // the four results do not all come out the same width.
    const double blanksPerSide =
        std::min(std::nearbyint((resultWidth - static_cast<double>(name.size())) / 2.0 - 1.0),
                 maxCentringBlanks);
    // "Complete miss" has 13 characters: 7.5 less 1 is 6.5, rounded to 6, so 25 in all; "Nearly
    // miss" has 11: 7.5 rounds to 8, giving 27. An empty name would get 13 a side, but the cap
    // makes it 10, so 20 blanks. A name longer than 26 characters could make the count negative,
    // which must not reach this cast.
    const std::string blanks(static_cast<std::size_t>(blanksPerSide), ' ');
    return blanks + std::string(name) + blanks;
}

}  // namespace crewdesk
