/*
 * Names files by path hash and turns numbers into little-endian bytes and back. In ByteReader,
 * number and expect both read through take, which alone moves the offset and refuses once failed_
 * is set, so a caller can check failed() after a run of reads.
 */
#include "savefile/user_file_bytes.h"

#include <algorithm>

namespace crewdesk {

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

std::string hashedFileName(std::string_view prefix, std::string_view campaignPath,
                           std::string_view suffix) {
    constexpr std::string_view digits = "0123456789abcdef";
    const std::uint64_t hash = hash64(bytesOf(campaignPath));
    std::string name(prefix);
    // Highest four bits first, leading zeros kept: 0x1f gives fourteen zeros, then 1f.
    for (int shift = 60; shift >= 0; shift -= 4) {
        name += digits[(hash >> shift) & 0xFU];
    }
    return name.append(suffix);
}

void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A failed read gives 0, just as a stored 0 does; only failed() tells them apart. Size is at most
// 8.
std::uint64_t ByteReader::number(int size) {
    std::uint64_t value = 0;
    const std::span<const std::uint8_t> got = take(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < got.size(); ++i) {
        value |= std::uint64_t{got[i]} << (8 * i);
    }
    return value;
}

std::span<const std::uint8_t> ByteReader::take(std::size_t size) {
    // Compared with what is left, because at_ + size could wrap round.
    if (failed_ || size > bytes_.size() - at_) {
        failed_ = true;
        return {};
    }
    const std::span<const std::uint8_t> got = bytes_.subspan(at_, size);
    at_ += size;
    return got;
}

void ByteReader::expect(std::string_view text) {
    const std::span<const std::uint8_t> got = take(text.size());
    if (!failed_ &&
        !std::equal(got.begin(), got.end(), text.begin(), text.end(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        failed_ = true;
    }
}

}  // namespace crewdesk
