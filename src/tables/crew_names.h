#pragma once

#include <cstdint>
#include <string>

namespace crewdesk {

// A crew member's names, looked up by the one-byte indices of the save file and
// padded to 18 characters so that each covers the name shown before it. An index
// outside 0..63 gives "?".
std::string firstNameText(std::int16_t index);
std::string surnameText(std::int16_t index);

}  // namespace crewdesk
