#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crewdesk {

// What the program's own files in the user's folders (the recovery of unsaved edits, the
// history of versions) are made of: little-endian numbers, a hash that names a campaign's
// file after its path and checks the file whole, and a reader that fails once instead of
// at every step.

// FNV-1a, 64 bits: enough to tell campaigns apart by their paths and to catch a damaged
// file; nothing here needs to resist someone forging one.
std::uint64_t hash64(std::span<const std::uint8_t> bytes);

std::span<const std::uint8_t> bytesOf(std::string_view text);

// `prefix`, the path's hash in 16 hexadecimal digits, then `suffix`.
std::string hashedFileName(std::string_view prefix, std::string_view campaignPath,
                           std::string_view suffix);

// The value's `bytes` lowest bytes, the lowest first.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes);

// Reads the bytes front to back; any read past the end marks the whole read failed, and
// every read after it gives nothing.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t number(int size);
    std::span<const std::uint8_t> take(std::size_t size);
    // Fails the read unless the text comes next.
    void expect(std::string_view text);
    std::size_t offset() const { return at_; }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace crewdesk
