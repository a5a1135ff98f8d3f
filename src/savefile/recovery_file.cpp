/*
 * Writes and reads a checksummed file holding a campaign's path, the contents its file had, and a
 * full image of records. The decoder takes the parts in exactly the order the encoder puts them,
 * so the two must change together. The path is handed back in the result, not compared here.
 */
#include "savefile/recovery_file.h"

#include <algorithm>
#include <cstddef>

#include "savefile/user_file_bytes.h"

namespace crewdesk {

namespace {

// What begins the file, readable so that a look at it says what it is; then its version.
constexpr std::string_view magic = "CREWDESK recovery\n";
constexpr std::uint8_t version = 1;
// Paths longer than this are not kept (no system gives one).
constexpr std::uint32_t longestPath = 1 << 16;

}  // namespace

std::string recoveryFileName(std::string_view campaignPath) {
    return hashedFileName("recovery-", campaignPath, ".crewdesk");
}

std::vector<std::uint8_t> encodeRecoveryFile(const RecoveryFile& recovery) {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    out.push_back(version);
    putNumber(out, recovery.campaignPath.size(), 4);
    out.insert(out.end(), recovery.campaignPath.begin(), recovery.campaignPath.end());
    putNumber(out, static_cast<std::uint64_t>(recovery.madeOn.length), 8);
    putNumber(out, recovery.madeOn.bytes.size(), 4);
    out.insert(out.end(), recovery.madeOn.bytes.begin(), recovery.madeOn.bytes.end());
    out.insert(out.end(), recovery.records.begin(), recovery.records.end());
    // The hash covers everything written so far, magic and version included, so it has to come
    // last.
    putNumber(out, hash64(out), 8);
    return out;
}

RecoveryRead decodeRecoveryFile(std::span<const std::uint8_t> bytes, RecoveryFile& recovery) {
    ByteReader reader(bytes);
    reader.expect(magic);
    if (reader.failed()) {
        return RecoveryRead::damaged;
    }
    // Another version number answers unknown, but a file that ends right after the magic is
    // damaged.
    if (reader.number(1) != version) {
        return reader.failed() ? RecoveryRead::damaged : RecoveryRead::unknown;
    }
    RecoveryFile read;
    const auto pathLength = static_cast<std::size_t>(reader.number(4));
    // A length over the limit is replaced by one byte more than the whole input, which cannot be
    // taken, so the reader fails.
    const std::span<const std::uint8_t> path =
        reader.take(pathLength <= longestPath ? pathLength : bytes.size() + 1);
    read.campaignPath.assign(path.begin(), path.end());
    read.madeOn.length = static_cast<std::int64_t>(reader.number(8));
    const auto kept = static_cast<std::size_t>(reader.number(4));
    const std::span<const std::uint8_t> campaign =
        reader.take(kept <= static_cast<std::size_t>(keptFileBytes) ? kept : bytes.size() + 1);
    read.madeOn.bytes.assign(campaign.begin(), campaign.end());
    const std::span<const std::uint8_t> records = reader.take(saveImageSize);
    std::copy(records.begin(), records.end(), read.records.begin());
    // Marks the end of the hashed part, so it is taken before the checksum is read.
    const std::size_t checked = reader.offset();
    const std::uint64_t checksum = reader.number(8);
    // The length may exceed the kept bytes, as for a file longer than keptFileBytes, but not fall
    // below them.
    if (reader.failed() || !reader.atEnd() || checksum != hash64(bytes.first(checked)) ||
        read.madeOn.length < static_cast<std::int64_t>(read.madeOn.bytes.size())) {
        return RecoveryRead::damaged;
    }
    // Assigned only after the checks, so a damaged or unknown file leaves the caller's recovery as
    // it was.
    recovery = std::move(read);
    return RecoveryRead::read;
}

}  // namespace crewdesk
