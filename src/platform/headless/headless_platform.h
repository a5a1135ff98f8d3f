#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"

namespace crewdesk {

// Where the headless clock starts unless told otherwise: 2000-01-01 00:00:00 UTC.
inline constexpr std::int64_t headlessClockStart = 946'684'800;

// Thrown when the program asks for a key and the script has none left: the run stops.
struct ScriptExhausted {};

struct ToneEvent {
    double frequencyHz = 0;
    double ticks = 0;
};

// The headless twin of the window: keys and dropped files from a script, a log of tones
// and titles, no display.
class HeadlessPlatform : public Platform {
  public:
    explicit HeadlessPlatform(std::vector<Key> script = {});

    Key readKey(Screen& screen) override;
    std::optional<OpenRequest> takeOpenRequest() override;
    void beep(double frequencyHz, double ticks) override;
    void setTitle(const std::string& title) override;
    void fileSaved(const std::string& campaign, const std::string& backup) override;
    bool takesAnnouncements() const override { return announcing_; }
    void announce(const std::string& text) override;
    // Its own clock, the same in every run: from the start it was given (by default
    // headlessClockStart, at UTC), each call a second later than the one before, so that
    // runs of the same keys keep the same history.
    WallTime wallClock() override;
    void setClock(WallTime start) { clock_ = start; }

    void addKeys(const std::vector<Key>& keys);
    // A file dropped on the window after the keys added so far: Key::openRequest() in the
    // script, standing for `request` (none: something no prompt can take).
    void addDrop(std::optional<OpenRequest> request);
    // Where more keys come from once the script is used up: called, and waited for, each
    // time the program asks for a key and none is left; no keys from it mean the end of
    // the input, after which the run stops as when a script is used up.
    void setKeyFeed(std::function<std::vector<Key>()> feed) { feed_ = std::move(feed); }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    // Every title the platform was given, in order.
    const std::vector<std::string>& titles() const { return titles_; }
    // The tones and titles in the order they came, one line each: "beep FREQUENCY TICKS",
    // "title TEXT".
    const std::vector<std::string>& eventLines() const { return eventLines_; }
    std::size_t keysLeft() const { return script_.size(); }
    // The campaign and backup names of every fileSaved, in order (not among the event
    // lines: the replay's events are tones and titles).
    struct SavedFiles {
        std::string campaign;
        std::string backup;
        friend bool operator==(const SavedFiles&, const SavedFiles&) = default;
    };
    const std::vector<SavedFiles>& savedFiles() const { return savedFiles_; }
    // What the page was said to show after each key that changed it, in order, as a
    // screen reader on the browser page is told (not among the event lines either); kept
    // only when asked for before the run, for reading the page back after every key is
    // many times the work of the rest of a key.
    void keepAnnouncements() { announcing_ = true; }
    const std::vector<std::string>& announcements() const { return announcements_; }

    // Called before each key is handed out, that is after the previous key has been
    // acted on: fuzzers and tests check their invariants here.
    void setBeforeEachKey(std::function<void(Screen&)> hook) { beforeEachKey_ = std::move(hook); }

  private:
    std::deque<Key> script_;
    std::deque<std::optional<OpenRequest>> drops_;  // one for each Key::openRequest in script_
    std::optional<OpenRequest> handedOut_;          // the last one readKey handed out
    std::vector<ToneEvent> tones_;
    std::vector<std::string> titles_;
    std::vector<std::string> eventLines_;
    std::vector<SavedFiles> savedFiles_;
    std::vector<std::string> announcements_;
    bool announcing_ = false;
    WallTime clock_{headlessClockStart, 0};
    std::function<void(Screen&)> beforeEachKey_;
    std::function<std::vector<Key>()> feed_;
};

}  // namespace crewdesk
