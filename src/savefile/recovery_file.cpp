#include "savefile/recovery_file.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace crewdesk {

namespace {

// What begins the file, readable so that a look at it says what it is; then its version.
constexpr std::string_view magic = "CREWDESK recovery\n";
constexpr std::uint8_t version = 1;
// Paths longer than this are not kept (no system gives one).
constexpr std::uint32_t longestPath = 1 << 16;

// FNV-1a, 64 bits: enough to tell campaigns apart by their paths and to catch a damaged
// file; nothing here needs to resist someone forging one.
std::uint64_t hash64(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    return hash;
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Reads the bytes front to back; any read past the end marks the whole read failed.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t number(int size) {
        std::uint64_t value = 0;
        const std::span<const std::uint8_t> got = take(static_cast<std::size_t>(size));
        for (std::size_t i = 0; i < got.size(); ++i) {
            value |= std::uint64_t{got[i]} << (8 * i);
        }
        return value;
    }
    std::span<const std::uint8_t> take(std::size_t size) {
        if (failed_ || size > bytes_.size() - at_) {
            failed_ = true;
            return {};
        }
        const std::span<const std::uint8_t> got = bytes_.subspan(at_, size);
        at_ += size;
        return got;
    }
    std::size_t offset() const { return at_; }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

std::string recoveryFileName(std::string_view campaignPath) {
    constexpr std::string_view digits = "0123456789abcdef";
    const std::uint64_t hash = hash64(bytesOf(campaignPath));
    std::string name = "recovery-";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += digits[(hash >> shift) & 0xFU];
    }
    return name + ".crewdesk";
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
    putNumber(out, hash64(out), 8);
    return out;
}

RecoveryRead decodeRecoveryFile(std::span<const std::uint8_t> bytes, RecoveryFile& recovery) {
    Reader reader(bytes);
    const std::span<const std::uint8_t> start = reader.take(magic.size());
    if (reader.failed() || !std::equal(start.begin(), start.end(), magic.begin())) {
        return RecoveryRead::damaged;
    }
    if (reader.number(1) != version) {
        return reader.failed() ? RecoveryRead::damaged : RecoveryRead::unknown;
    }
    RecoveryFile read;
    const auto pathLength = static_cast<std::size_t>(reader.number(4));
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
    const std::size_t checked = reader.offset();
    const std::uint64_t checksum = reader.number(8);
    if (reader.failed() || !reader.atEnd() || checksum != hash64(bytes.first(checked)) ||
        read.madeOn.length < static_cast<std::int64_t>(read.madeOn.bytes.size())) {
        return RecoveryRead::damaged;
    }
    recovery = std::move(read);
    return RecoveryRead::read;
}

}  // namespace crewdesk
