#pragma once

#include <string_view>

namespace crewdesk::messages {

// One-line messages of the message line (row 7 from column 30). Each is padded so
// that it covers the one before.
inline constexpr std::string_view errorOpeningFile = "Error opening file       ";
inline constexpr std::string_view internalError = "Internal error           ";
inline constexpr std::string_view saveQuestion = "Save ? Y/N       ";
inline constexpr std::string_view saveFileNotFound = "Save file not found      ";
inline constexpr std::string_view lastLetter = "Derni\x8Are lettre !";  // 0x8A: e grave
inline constexpr std::string_view wipe = "                         ";

// The save's: why it did not happen, the question before writing over a campaign another
// program changed, and what a save that did happen could not finish.
inline constexpr std::string_view notSavedDiskFull = "Not saved: disk full     ";
inline constexpr std::string_view notSavedReadOnly = "Not saved: read-only     ";
inline constexpr std::string_view notSavedBackupBlocked = "Not saved: backup blocked";
inline constexpr std::string_view notSavedInUse = "Not saved: file in use   ";
inline constexpr std::string_view notSavedWriteError = "Not saved: write error   ";
inline constexpr std::string_view changedOnDisk = "Changed on disk! Save?Y/N";
inline constexpr std::string_view savedNotFlushed = "Saved; disk not flushed  ";
inline constexpr std::string_view savedBackupNotUpdated = "Saved; backup not updated";
inline constexpr std::string_view savedAccessNotCopied = "Saved; access not copied ";

// The file-name prompt's, for a campaign another editor has loaded.
inline constexpr std::string_view inUse = "In use by another editor ";
// And for one another program holds so that no one else may open it.
inline constexpr std::string_view heldByProgram = "In use by another program";
// The file-name prompt's, before a dropped file's name that has a letter code page 437
// lacks: the name follows, with a '?' for each such letter.
inline constexpr std::string_view notDosName = "Not a DOS name: ";

// The recovery's: the question after a load when a recovery holds edits of the campaign
// that were never saved, and what the first write of one that failed says.
inline constexpr std::string_view recoverEdits = "Recover unsaved edits?Y/N";
inline constexpr std::string_view recoveryNotWritten = "Recovery file not written";

// The history's, the first time in a run that a version of the campaign could not be kept.
inline constexpr std::string_view historyNotKept = "History not kept         ";

}  // namespace crewdesk::messages
