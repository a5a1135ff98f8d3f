#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/memory_files.h"

namespace crewdesk::testing {

// A directory's entries: a plain file's bytes, or none for anything else.
using Listing = std::map<std::string, std::optional<std::vector<std::uint8_t>>>;

// The in-memory directory's entries, and the current directory's.
Listing listingOf(const MemoryFiles& files);
Listing listingOfCurrentDirectory();

// What a save that ran to its end may have done, when it kept every promise: nothing at
// all; saved (the campaign holds the new image, the backup the old campaign, nothing else
// changed); or saved with the old campaign kept aside under one new private name, the
// backup as it was.
enum class SaveEffect { nothing, saved, savedOldKeptAside };

// The effect of a save between two listings, or the promise it broke, described. `fresh`
// is the image the save was to write.
std::variant<SaveEffect, std::string> saveEffect(const Listing& before, const Listing& after,
                                                 const std::string& campaign,
                                                 const std::string& backup,
                                                 const std::vector<std::uint8_t>& fresh);

// What a save stopped anywhere (a kill, a power cut) must leave: the campaign's name holding
// the old or the new campaign whole, the old one kept (under the backup's name or a private
// one) whenever the new one is in place, every other name as it was, and nothing new but
// private files. The promise broken, or none.
std::optional<std::string> brokenCrashPromise(const Listing& before, const Listing& after,
                                              const std::string& campaign,
                                              const std::string& backup,
                                              const std::vector<std::uint8_t>& fresh);

// Whether the name is one of a save's private files.
bool isPrivateName(const std::string& name);

}  // namespace crewdesk::testing
