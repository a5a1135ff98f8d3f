#include "savefile/history_file.h"

#include <algorithm>
#include <numeric>

#include "savefile/user_file_bytes.h"

namespace crewdesk {

namespace {

// What begins the file, readable so that a look at it says what it is; then its version.
constexpr std::string_view magic = "CREWDESK history\n";
constexpr std::uint8_t formatVersion = 1;
// Paths longer than this are not kept (no system gives one).
constexpr std::uint32_t longestPath = 1 << 16;
// The most bytes of images one history holds, so that its file stays well inside what the
// user's folders read back (16 MB): a thousand save files take 0.8 MB, and only files far
// larger than any campaign (a wrong file loaded under a campaign's name) reach it.
constexpr std::size_t imageBudget = 8 << 20;

std::size_t imageBytes(const std::vector<HistoryVersion>& versions) {
    return std::accumulate(versions.begin(), versions.end(), std::size_t{0},
                           [](std::size_t sum, const HistoryVersion& version) {
                               return sum + version.image.bytes.size();
                           });
}

bool isWhole(const FileContents& image) {
    return image.length >= 0 && static_cast<std::uint64_t>(image.length) == image.bytes.size();
}

}  // namespace

std::string historyFileName(std::string_view campaignPath) {
    return hashedFileName("history-", campaignPath, ".crewdesk");
}

bool addHistoryVersion(CampaignHistory& history, const HistoryVersion& version) {
    // An image cut short (a file longer than the program keeps) could not be given back.
    if (!isWhole(version.image) || version.image.bytes.size() > imageBudget) {
        return false;
    }
    if (!history.versions.empty() && history.versions.back().image == version.image) {
        return false;
    }
    history.versions.push_back(version);
    if (history.versions.size() > historyVersionLimit) {
        history.versions.erase(
            history.versions.begin(),
            history.versions.end() - static_cast<std::ptrdiff_t>(historyVersionLimit));
    }
    std::size_t drop = 0;
    for (std::size_t bytes = imageBytes(history.versions); bytes > imageBudget; ++drop) {
        bytes -= history.versions[drop].image.bytes.size();
    }
    history.versions.erase(history.versions.begin(),
                           history.versions.begin() + static_cast<std::ptrdiff_t>(drop));
    return true;
}

std::vector<std::uint8_t> encodeHistoryFile(const CampaignHistory& history) {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    out.push_back(formatVersion);
    putNumber(out, history.campaignPath.size(), 4);
    out.insert(out.end(), history.campaignPath.begin(), history.campaignPath.end());
    putNumber(out, history.versions.size(), 4);
    for (const HistoryVersion& version : history.versions) {
        putNumber(out, static_cast<std::uint64_t>(version.seen.secondsSinceEpoch), 8);
        putNumber(out, static_cast<std::uint32_t>(version.seen.utcOffsetMinutes), 4);
        putNumber(out, static_cast<std::uint8_t>(version.reason), 1);
        putNumber(out, version.image.bytes.size(), 4);
        out.insert(out.end(), version.image.bytes.begin(), version.image.bytes.end());
    }
    putNumber(out, hash64(out), 8);
    return out;
}

bool decodeHistoryFile(std::span<const std::uint8_t> bytes, std::string_view campaignPath,
                       CampaignHistory& history) {
    ByteReader reader(bytes);
    reader.expect(magic);
    if (reader.number(1) != formatVersion) {
        return false;
    }
    CampaignHistory read;
    const auto pathLength = static_cast<std::size_t>(reader.number(4));
    const std::span<const std::uint8_t> path =
        reader.take(pathLength <= longestPath ? pathLength : bytes.size() + 1);
    read.campaignPath.assign(path.begin(), path.end());
    const auto count = static_cast<std::size_t>(reader.number(4));
    if (count > historyVersionLimit) {
        return false;
    }
    for (std::size_t i = 0; i < count && !reader.failed(); ++i) {
        HistoryVersion version;
        version.seen.secondsSinceEpoch = static_cast<std::int64_t>(reader.number(8));
        version.seen.utcOffsetMinutes =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.number(4)));
        const std::uint64_t reason = reader.number(1);
        if (reason > static_cast<std::uint8_t>(HistoryReason::replaced)) {
            return false;
        }
        version.reason = static_cast<HistoryReason>(reason);
        const auto size = static_cast<std::size_t>(reader.number(4));
        const std::span<const std::uint8_t> image =
            reader.take(size <= imageBudget ? size : bytes.size() + 1);
        version.image.length = static_cast<std::int64_t>(image.size());
        version.image.bytes.assign(image.begin(), image.end());
        read.versions.push_back(std::move(version));
    }
    const std::size_t checked = reader.offset();
    const std::uint64_t checksum = reader.number(8);
    if (reader.failed() || !reader.atEnd() || checksum != hash64(bytes.first(checked)) ||
        read.campaignPath != campaignPath) {
        return false;
    }
    history = std::move(read);
    return true;
}

}  // namespace crewdesk
