#pragma once

#include <string>
#include <string_view>

namespace crewdesk::testing {

// The bytes of a file of tests/data (golden dumps and pictures); throws when it cannot
// be read, so that a missing golden file fails the test instead of matching nothing.
std::string testDataFile(std::string_view name);

}  // namespace crewdesk::testing
