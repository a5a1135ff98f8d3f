#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/savegame.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

// What differs between a kept version of a campaign and its records now, in the words of
// the roster screen, for the history page and the shell's listing. Text is code page 437,
// as the screen holds it (names are the records' own bytes).

// The widest a line of differences gets, so that it fits the page inside its frame.
inline constexpr std::size_t differenceColumns = 76;

// One line per difference, the version's value first: the plane's values, each crew member
// (by number, position and name as they are now) and each mission entry in the log (by
// number and target) that differs, with what differs. A subject with one difference takes
// one line ("Crew 3, Navigator Richard Davis, health: 95 %, now 40 %"), one with more a line
// of its own and its differences indented below it. Empty when the records the game reads
// are the same; mission entries past the log of both (which a save clears) are left out.
std::vector<std::string> describeDifferences(const SaveGame& version, const SaveGame& now);

// The same in a few words, for a listing: "same as now" when describeDifferences is empty,
// else what differs, "plane, 3 crew, 2 missions".
std::string summariseDifferences(const SaveGame& version, const SaveGame& now);

// The records of a kept image, decoded as a load decodes the file: its first bytes, zeros
// past its end.
SaveGame versionRecords(const FileContents& image);

}  // namespace crewdesk
