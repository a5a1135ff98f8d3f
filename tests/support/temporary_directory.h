/*
 * Gives a test its own working directory and simple ways to read and write files there.
 * TemporaryDirectory changes the current directory of the whole process, so relative names passed
 * to writeDiskFile and readDiskFile land inside it while the object lives. Objects whose lifetimes
 * overlap must end in reverse order, or the wrong directory becomes current again.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace crewdesk::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory made current for the object's lifetime, removed afterwards.
class TemporaryDirectory {
  public:
    TemporaryDirectory() : previous_(std::filesystem::current_path()) {
        // mkdtemp writes the chosen name over the X's, so the string must be writable and holds
        // the real path only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "crewdesk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TemporaryDirectory() {
        // Errors are dropped because a destructor must not throw. The directory is left before it
        // is removed.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the directory while the first object still used it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The names in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            result.push_back(entry.path().filename().string());
        }
        // directory_iterator promises no order.
        std::sort(result.begin(), result.end());
        return result;
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void writeDiskFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

// An empty file gives an empty vector; one that cannot be opened gives none.
inline std::optional<Bytes> readDiskFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace crewdesk::testing
