#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/user_files.h"

namespace crewdesk {

// The user's folders in memory, for tests and fuzzers: several programs given the same
// one see each other's files, as runs one after another on one machine do. Writes (or
// removals) can be made to fail, as a full disk or a folder that cannot be made does;
// each call is counted.
class MemoryUserFiles final : public UserFiles {
  public:
    bool write(Folder folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> read(Folder folder, std::string_view name) override;
    bool remove(Folder folder, std::string_view name) override;

    // Direct access, bypassing the failures and the counts.
    void put(Folder folder, const std::string& name, std::vector<std::uint8_t> bytes);
    bool exists(Folder folder, const std::string& name) const;
    // The names in a folder, in order.
    std::vector<std::string> names(Folder folder) const;
    const std::vector<std::uint8_t>& bytes(Folder folder, const std::string& name) const;

    void setWritesFail(bool fail) { writesFail_ = fail; }
    // Writes to one folder only failing, as a data folder on a full disk beside a state
    // folder that is not.
    void setWritesFail(Folder folder, bool fail);
    void setRemovalsFail(bool fail) { removalsFail_ = fail; }
    std::size_t writeCount() const { return writes_; }
    std::size_t removalCount() const { return removals_; }

  private:
    std::map<std::pair<Folder, std::string>, std::vector<std::uint8_t>> files_;
    bool writesFail_ = false;
    std::set<Folder> failingFolders_;
    bool removalsFail_ = false;
    std::size_t writes_ = 0;
    std::size_t removals_ = 0;
};

}  // namespace crewdesk
