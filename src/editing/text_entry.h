#pragma once

#include <string>

#include "core/key.h"
#include "roster/field_rows.h"
#include "session/context.h"

namespace crewdesk {

// The length that marks the save-file name: it takes a different character filter
// and comes back without zero bytes.
inline constexpr int fileNameLength = 8;

// What stands in an entry's cells not yet typed, in the highlight colour, as the typed
// characters do: the light shade block.
inline constexpr char entryPlaceholder = '\xB0';

// Lets the user type up to length characters into the field at cells column + 2 ..
// column + length + 1 of row. Returns the text on Enter (names filled with zero bytes
// to length), or the empty text after the help was shown (F1). Escape or a close request
// in the file-name field ends the program at once; in a name it returns the empty text
// with shell.quitAsked set, for the key loop to ask whether to save. In the file-name field a
// request to open a file (ctx.shell.openRequest on entry, or a file dropped meanwhile,
// which is then kept there) types the file's name and Enter as the user would; the other
// fields refuse a drop with the refusal tone.
std::string enterText(Context& ctx, int length, int row, int column);

// enterText in the value cell of a row (the player's name, the plane's, the file's) for
// as many characters as its range says.
std::string enterRowText(Context& ctx, const FieldRow& row);

// Whether the field of that length takes the key's character.
bool fieldAccepts(int length, Key key);

}  // namespace crewdesk
