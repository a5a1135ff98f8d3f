#pragma once

#include <cstdint>
#include <string>

namespace crewdesk {

// The texts the roster screen prints for the small integer codes of the save file.
// Each is as wide as the field it is printed in, so that it covers the value shown
// before it; a code without a text gives "?" instead of failing.

// 17 characters for a known status; "?" alone for any other code.
std::string statusText(std::int16_t code);

// Crew position, 22 characters.
std::string positionText(std::int16_t code);

// Crew condition, 20 characters.
std::string conditionText(std::int16_t code);

// Crew rank, 20 characters.
std::string rankText(std::int16_t code);

// Mission result, centred for a field of 28; blanks only for a code without a text.
std::string resultText(std::int16_t code);

}  // namespace crewdesk
