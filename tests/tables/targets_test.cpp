/*
 * Pins the target name table and the text shown for a target code. One scan collects the runs of
 * blanks and another the bytes from 0x80 up; each result is compared whole with an expected list,
 * so a new, missing or moved item fails. The other tests fix the longest name, a repeated name and
 * how targetText pads and breaks a name over two lines.
 */
#include "tables/targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace crewdesk {
namespace {

// The field after counts the characters before the run, so after + blanks is where the text goes
// on. That is 28, the start of the second line, for the listed entries except 58 and 128; entry 6
// has 19 + 9.
struct BlankRun {
    std::size_t index;
    std::size_t blanks;
    std::size_t after;
    friend bool operator==(const BlankRun&, const BlankRun&) = default;
};

// GoogleTest prints the entries of a failed comparison through this operator; without it they
// would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const BlankRun& run) {
    return out << run.index << ": " << run.blanks << " after " << run.after;
}

// Every run of two or more blanks in the table: the ones that push a long text's break
// between words, and the two stray doubles after a hyphen (58 and 128).
const std::vector<BlankRun> expectedRuns = {
    {6, 9, 19},   {7, 2, 26},    {9, 4, 24},   {10, 2, 26},  {11, 3, 25},  {19, 5, 23},
    {29, 5, 23},  {32, 3, 25},   {33, 2, 26},  {37, 10, 18}, {38, 6, 22},  {45, 2, 26},
    {52, 8, 20},  {55, 6, 22},   {56, 10, 18}, {57, 6, 22},  {58, 2, 12},  {63, 2, 26},
    {64, 5, 23},  {67, 6, 22},   {70, 2, 26},  {80, 4, 24},  {81, 6, 22},  {83, 5, 23},
    {84, 5, 23},  {87, 5, 23},   {91, 7, 21},  {92, 3, 25},  {96, 3, 25},  {97, 7, 21},
    {100, 5, 23}, {101, 3, 25},  {102, 2, 26}, {103, 4, 24}, {105, 5, 23}, {107, 7, 21},
    {108, 9, 19}, {109, 10, 18}, {111, 2, 26}, {114, 4, 24}, {115, 3, 25}, {116, 4, 24},
    {117, 4, 24}, {121, 3, 25},  {128, 2, 12}, {158, 8, 20}, {229, 4, 24}, {230, 5, 23},
};

struct Letter {
    std::size_t index;
    std::size_t position;
    unsigned char byte;
    friend bool operator==(const Letter&, const Letter&) = default;
};

// The byte is converted to int so that it prints as a number, 138 for 0x8A, and not as a
// character.
std::ostream& operator<<(std::ostream& out, const Letter& letter) {
    return out << letter.index << " at " << letter.position << ": " << int{letter.byte};
}

TEST(TargetNames, RunsOfBlanksAreExactlyTheListedOnes) {
    std::vector<BlankRun> found;
    for (std::size_t index = 0; index < targetNames.size(); ++index) {
        const std::string_view text = targetNames[index];
        std::size_t start = text.find("  ");
        while (start != std::string_view::npos) {
            // A run that ends the text has nothing after it, so min replaces npos with the text's
            // length.
            const std::size_t end = std::min(text.find_first_not_of(' ', start), text.size());
            found.push_back({index, end - start, start});
            // Searching on from end counts a run of nine blanks once, not as several pairs.
            start = text.find("  ", end);
        }
    }
    EXPECT_EQ(found, expectedRuns);
}

// The two lines hold 28 + 27 = 55 characters.
TEST(TargetNames, LongestTextFitsTwoLines) {
    const auto longest = std::max_element(
        targetNames.begin(), targetNames.end(),
        [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
    EXPECT_EQ(longest->size(), 53u);
}

TEST(TargetNames, StOmerAirfieldAppearsTwice) {
    EXPECT_EQ(targetNames[113], "St Omer - Airfield");
    EXPECT_EQ(targetNames[213], targetNames[113]);
    EXPECT_EQ(targetText(213), targetText(113));
}

TEST(TargetNames, NonAsciiLettersAreCodePageBytes) {
    std::vector<Letter> found;
    for (std::size_t index = 0; index < targetNames.size(); ++index) {
        const std::string_view text = targetNames[index];
        for (std::size_t position = 0; position < text.size(); ++position) {
            // Where char is signed, 0x8A would be negative and the test against 0x80 would miss
            // it.
            const auto byte = static_cast<unsigned char>(text[position]);
            if (byte >= 0x80) {
                found.push_back({index, position, byte});
            }
        }
    }
    const std::vector<Letter> expected = {
        {73, 2, 0x8A}, {91, 3, 0x82}, {95, 32, 0x93}, {182, 2, 0x8A}, {200, 3, 0x82},
    };
    EXPECT_EQ(found, expected);
    // A hex escape takes in every hex digit that follows it; the g here and the n in the next name
    // end theirs.
    EXPECT_EQ(targetNames[73], "Li\x8Age - Marshalling yard");
    EXPECT_EQ(targetNames[95], "Paris - Gennevilliers Gnome & Rh\x93ne engine factory");
}

// The total length varies: code 0 gives 19 + 35 = 54 characters, code 2 gives 28 + 27 = 55. Codes
// 231 and -1 give 54 blanks, with no question mark.
TEST(TargetText, SplitsIntoLinesOf28And27) {
    struct Case {
        std::int16_t code;
        std::string expected;
    };
    const Case cases[] = {
        {0, "Aachen - Army depot" + std::string(35, ' ')},
        {2, "Abbeville - Marshalling yard" + std::string(27, ' ')},
        {6,
         "Aschaffenburg - Oil         " + std::string("production plant") + std::string(11, ' ')},
        {64, "Kiel - Krupp Germania &     " + std::string("Deutsch werke U-boat yard  ")},
        {231, std::string(54, ' ')},
        {-1, std::string(54, ' ')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(targetText(c.code), c.expected) << "code " << c.code;
    }
}

}  // namespace
}  // namespace crewdesk
