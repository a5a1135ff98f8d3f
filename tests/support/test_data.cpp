/*
 * Reads a whole file from the directory named by CREWDESK_TEST_DATA_DIR, in binary mode so that
 * line ends reach the comparison unchanged.
 */
#include "support/test_data.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace crewdesk::testing {

std::string testDataFile(std::string_view name) {
    const std::string path = std::string(CREWDESK_TEST_DATA_DIR) + "/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace crewdesk::testing
