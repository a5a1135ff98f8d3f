/*
 * Holds the two tests on file names: one throws on a name that is not a plain entry, the other
 * compares names regardless of ASCII case.
 */
#include "core/file_name.h"

#include <algorithm>
#include <string>

#include "core/errors.h"

namespace crewdesk {

void requirePlainFileName(std::string_view name) {
    // The length 3 keeps the NUL in the set, where a bare literal would end.
    if (name.empty() ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        throw FileOpenError("refused file name: '" + std::string(name) + "'",
                            FileFault::nameRefused);
    }
}

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

}  // namespace crewdesk
