#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform.h"
#include "savefile/loaded_file.h"

namespace crewdesk {

// The history of one campaign, as the program keeps it in the user's data folder: every
// image of the campaign's file it loaded, found changed on disk, or displaced by a save,
// oldest first, so that a player can go back past the one backup.

// Why a version was kept.
enum class HistoryReason : std::uint8_t {
    loaded,         // the campaign's file as a load read it
    changedOnDisk,  // the file as found when another program (the game) had written it
    replaced,       // the file a save put aside for the new records (what the backup holds)
};

struct HistoryVersion {
    WallTime seen;  // when the program saw it
    HistoryReason reason = HistoryReason::loaded;
    FileContents image;  // the campaign's file then, byte for byte
    friend bool operator==(const HistoryVersion&, const HistoryVersion&) = default;
};

struct CampaignHistory {
    std::string campaignPath;              // the campaign's full path (FileSystem::fullPathOf)
    std::vector<HistoryVersion> versions;  // oldest first
    friend bool operator==(const CampaignHistory&, const CampaignHistory&) = default;
};

// The most versions one campaign's history holds; a new one beyond them drops the oldest.
inline constexpr std::size_t historyVersionLimit = 1000;

// The history file's name for a campaign: a hash of its full path, held inside as well
// and checked on reading, since two paths can share a hash.
std::string historyFileName(std::string_view campaignPath);

// Adds a version unless its image equals the newest one kept; drops the oldest beyond the
// limit. True when the history changed.
bool addHistoryVersion(CampaignHistory& history, const HistoryVersion& version);

std::vector<std::uint8_t> encodeHistoryFile(const CampaignHistory& history);

// The history the bytes hold when they are a whole history file of this version, for this
// campaign's path; false otherwise (damaged, a later version's, another path's).
bool decodeHistoryFile(std::span<const std::uint8_t> bytes, std::string_view campaignPath,
                       CampaignHistory& history);

}  // namespace crewdesk
