/*
 * Gives the bytes of one read, at most 4096, so text may arrive in pieces; none means the end of
 * input or a failed read.
 */
#include "platform/posix/standard_input.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace crewdesk {

std::optional<std::string> readStandardInput() {
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (count > 0) {
            return std::string(buffer.data(), static_cast<std::size_t>(count));
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        return std::nullopt;
    }
}

}  // namespace crewdesk
