#include "platform/win32/files/standard_input.h"

#include <windows.h>

#include <array>

namespace crewdesk {

std::optional<std::string> readStandardInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        return std::nullopt;
    }
    std::array<char, 4096> buffer{};
    DWORD count = 0;
    // A pipe whose writer has gone ends the input (ERROR_BROKEN_PIPE), like a count of 0.
    if (!ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) ||
        count == 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), count);
}

}  // namespace crewdesk
