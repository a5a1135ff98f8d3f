/*
 * Judges a save by comparing two listings of its directory, one taken before and one after.
 * Listings from memory and from disk have the same form, so the same checks serve both. saveEffect
 * judges a save that ran to its end and brokenCrashPromise one that was cut short; both first need
 * the old campaign's bytes, then use changedNames to catch changes elsewhere. Each returns at the
 * first broken promise, so the order of the checks decides which one is reported.
 */
#include "support/save_promises.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace crewdesk::testing {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Null means the name is absent; a pointer to an empty optional means it is there but is not a
// plain file. The pointer leads into the listing and must not outlive it.
const std::optional<Bytes>* find(const Listing& listing, const std::string& name) {
    const auto found = listing.find(name);
    return found == listing.end() ? nullptr : &found->second;
}

bool holds(const Listing& listing, const std::string& name, const Bytes& bytes) {
    const std::optional<Bytes>* entry = find(listing, name);
    return entry != nullptr && entry->has_value() && **entry == bytes;
}

// The names that differ between the two listings, but for those given.
std::vector<std::string> changedNames(const Listing& before, const Listing& after,
                                      const std::vector<std::string>& but) {
    std::vector<std::string> changed;
    const auto note = [&](const std::string& name) {
        if (std::find(but.begin(), but.end(), name) == but.end() &&
            std::find(changed.begin(), changed.end(), name) == changed.end()) {
            changed.push_back(name);
        }
    };
    // Finds names that were removed or whose entry changed, including a plain file that became
    // something else. New names are added by the second loop, so front() of the result names a
    // removal or change before an addition.
    for (const auto& [name, entry] : before) {
        const std::optional<Bytes>* now = find(after, name);
        if (now == nullptr || *now != entry) {
            note(name);
        }
    }
    for (const auto& [name, entry] : after) {
        if (find(before, name) == nullptr) {
            note(name);
        }
    }
    return changed;
}

}  // namespace

bool isPrivateName(const std::string& name) {
    return name.starts_with("crewdesk-") && name.ends_with(".tmp");
}

Listing listingOf(const MemoryFiles& files) {
    Listing listing;
    for (const std::string& name : files.names()) {
        if (files.isFile(name)) {
            listing.emplace(name, files.bytes(name));
        } else {
            listing.emplace(name, std::nullopt);
        }
    }
    return listing;
}

Listing listingOfCurrentDirectory() {
    Listing listing;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // is_regular_file follows links, so without the second test a link to a plain file would
        // be listed as that file.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            std::ifstream in(entry.path(), std::ios::binary);
            listing.emplace(
                name, Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        } else {
            listing.emplace(name, std::nullopt);
        }
    }
    return listing;
}

std::variant<SaveEffect, std::string> saveEffect(const Listing& before, const Listing& after,
                                                 const std::string& campaign,
                                                 const std::string& backup, const Bytes& fresh) {
    if (before == after) {
        return SaveEffect::nothing;
    }
    const std::optional<Bytes>* old = find(before, campaign);
    if (old == nullptr || !old->has_value()) {
        return "no campaign to save before the save";
    }
    if (!holds(after, campaign, fresh)) {
        // The listings differ at this point, so changedNames with nothing left out returns at
        // least one name and front() is valid.
        return holds(after, campaign, **old)
                   ? "a save that did not happen changed " + changedNames(before, after, {}).front()
                   : std::string("the campaign holds neither the old nor the new image");
    }
    if (holds(after, backup, **old)) {
        const std::vector<std::string> others = changedNames(before, after, {campaign, backup});
        if (others.empty()) {
            return SaveEffect::saved;
        }
        return "a save changed " + others.front() + " besides the campaign and its backup";
    }
    // The backup is not left out here, so a change to it counts: the old campaign must sit in
    // exactly one new private file and nothing else may differ.
    const std::vector<std::string> others = changedNames(before, after, {campaign});
    if (others.size() == 1 && isPrivateName(others.front()) &&
        holds(after, others.front(), **old) && find(before, others.front()) == nullptr) {
        return SaveEffect::savedOldKeptAside;
    }
    return std::string("the campaign as it was before the save is not its backup");
}

std::optional<std::string> brokenCrashPromise(const Listing& before, const Listing& after,
                                              const std::string& campaign,
                                              const std::string& backup, const Bytes& fresh) {
    const std::optional<Bytes>* old = find(before, campaign);
    if (old == nullptr || !old->has_value()) {
        return "no campaign before the save";
    }
    const bool isNew = holds(after, campaign, fresh);
    if (!isNew && !holds(after, campaign, **old)) {
        return std::string(find(after, campaign) == nullptr
                               ? "the campaign's name holds nothing"
                               : "the campaign holds neither the old nor the new image");
    }
    // While the old campaign is still in place no copy is needed. Otherwise one must be found
    // under the backup's name or a private one, even if that file was there before the save.
    bool oldKept = !isNew;
    for (const auto& [name, entry] : after) {
        if (name != campaign && (name == backup || isPrivateName(name)) && entry == *old) {
            oldKept = true;
        }
    }
    if (!oldKept) {
        return "the new campaign is in place and the old one is gone";
    }
    for (const std::string& name : changedNames(before, after, {campaign, backup})) {
        // Only a private name that was absent before may differ; a changed or removed older
        // private file breaks the promise too.
        if (find(before, name) != nullptr || !isPrivateName(name)) {
            return "'" + name + "' changed";
        }
    }
    const std::optional<Bytes>* backupBefore = find(before, backup);
    const std::optional<Bytes>* backupAfter = find(after, backup);
    // A backup absent both times counts as unchanged. One that did change must hold the whole old
    // campaign, so a deleted or half-written backup fails.
    const bool backupAsBefore = backupBefore == nullptr
                                    ? backupAfter == nullptr
                                    : backupAfter != nullptr && *backupAfter == *backupBefore;
    if (!backupAsBefore && !holds(after, backup, **old)) {
        return "the backup holds what it never held";
    }
    return std::nullopt;
}

}  // namespace crewdesk::testing
