/*
 * Builds save images and file bytes for tests from a computed pattern or from the demo campaign.
 */
#include "support/save_images.h"

#include <algorithm>

#include "savefile/demo_campaign.h"

namespace crewdesk::testing {

SaveImage canaryImage() {
    SaveImage image{};
    // The cast keeps the low byte, so the pattern repeats after 256 bytes; byte 35 is 245 + 13 =
    // 258, stored as 2.
    for (std::size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<std::uint8_t>(i * 7 + 13);
    }
    return image;
}

// The low byte comes first: 300 is stored as 0x2C, then 0x01.
SaveImage withMissionsCompleted(SaveImage image, int completed) {
    image[46] = static_cast<std::uint8_t>(completed & 0xFF);
    image[47] = static_cast<std::uint8_t>((completed >> 8) & 0xFF);
    return image;
}

Bytes toBytes(const SaveImage& image) {
    return Bytes(image.begin(), image.end());
}

Bytes demoBytes() {
    return toBytes(demoCampaignImage());
}

Bytes campaignWithLeftovers() {
    Bytes bytes = demoBytes();
    // Log entries 0 to 6 stay as they are; the fill stops just before crewOffset.
    constexpr std::size_t firstUnused = missionLogOffset + 7 * missionEntrySize;
    std::fill(bytes.begin() + firstUnused, bytes.begin() + crewOffset, std::uint8_t{0x5A});
    return bytes;
}

SaveImage imageOf(const Bytes& file) {
    SaveImage image{};
    std::copy_n(file.begin(), std::min(file.size(), saveImageSize), image.begin());
    return image;
}

Bytes fileOf(const SaveGame& game) {
    return toBytes(encodeSaveGame(game, demoCampaignImage()));
}

}  // namespace crewdesk::testing
