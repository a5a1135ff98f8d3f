#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "platform/window/page_pixels.h"
#include "platform/window/page_refresh.h"

namespace crewdesk {

// The page in a browser: the canvas, the keyboard, Web Audio and the tab's title, reached
// through the page's script (src/platform/web/page/). The program's one thread is the
// page's: readKey shows what changed and then gives the page back to the browser until an
// event comes (a key, a drop, a new size), with no timer meanwhile; the program resumes
// where it waited (Asyncify). A file dropped on the page is copied into the page's own
// directory, `directory` as the files layer names it (WebDirectoryFiles), and asked for there.
class WebPlatform final : public Platform {
  public:
    explicit WebPlatform(std::string directory);

    Key readKey(Screen& screen) override;
    std::optional<OpenRequest> takeOpenRequest() override;
    void beep(double frequencyHz, double ticks) override;
    void setTitle(const std::string& title) override;
    void fileSaved(const std::string& campaign, const std::string& backup) override;
    // What changed goes to the page's live region, for a screen reader.
    bool takesAnnouncements() const override { return true; }
    void announce(const std::string& text) override;
    // The browser's clock (Date.now) and the time zone's offset from UTC at that moment.
    WallTime wallClock() override;

    // The program has ended: the page says so and keeps its files to download.
    void ended();

  private:
    std::optional<Key> takeKey();
    void refresh(Screen& screen);

    std::string directory_;
    std::optional<OpenRequest> handedOut_;
    std::vector<std::uint32_t> pixels_;  // the canvas: the page at its scale, RGBA bytes
    PageRefresh refresh_;                // the page in pixels_
};

}  // namespace crewdesk
