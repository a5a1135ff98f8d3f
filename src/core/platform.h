#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/key.h"

namespace crewdesk {

class Screen;

// A save file the user asked to open from outside the program (named on the command
// line, dropped on the window): the directory that holds it, in the files layer's own
// form (FileSystem::bindDirectory takes it), and its name without the extension, as it
// would be typed at the file-name prompt (at most 8 characters, code page 437).
struct OpenRequest {
    std::string directory;
    std::string name;
    // Not empty for a file that cannot be opened because of its name, which the player is
    // told of: the message line's words (code page 437, messages' width), name empty then.
    std::string refusal = {};
    friend bool operator==(const OpenRequest&, const OpenRequest&) = default;
};

// What a path handed in from outside (a command line, a drop) names, as the front end
// finds it on its system, symbolic links followed.
enum class PathKind : std::uint8_t { missing, directory, file, other };

// The tone of a refusal: a full text field, a file dropped where none can be opened.
inline constexpr double refusalToneHz = 8000.0;
inline constexpr double refusalToneTicks = 3.0;

// Tells, in words a player understands, what changed on the page since it last told:
// the program gives one to a platform that passes such words on (a screen reader's route).
class PageNarrator {
  public:
    // Called once the page is drawn for the next key: what changed on it, in UTF-8, or
    // nothing when nothing a player would be told of changed.
    virtual std::string describeChange(const Screen& page) = 0;

  protected:
    ~PageNarrator() = default;
};

// A moment on the wall clock, as the machine tells it: the seconds since 1970-01-01 00:00
// UTC, and how far the local time then was from UTC.
struct WallTime {
    std::int64_t secondsSinceEpoch = 0;
    std::int32_t utcOffsetMinutes = 0;
    friend bool operator==(const WallTime&, const WallTime&) = default;
};

// The window's title until a save file loads.
inline constexpr const char* programTitle = "CREWDESK";

// The program's route to the machine besides its files (FileSystem): the keyboard and the
// files handed in from outside, the tone generator, the display and the window's title
// are reached through this interface and nothing else. Each front end implements it (the
// SDL window, the Win32 window, the browser page, the headless runner); tests and fuzzers
// use the headless one.
//
// Every method is called on the program's one thread. None may throw FileOpenError or
// InternalError: the error handler would take them for the program's own failures. What
// else one throws ends the run: it passes every handler up to the front end's main.
class Platform {
  public:
    virtual ~Platform() = default;

    // The next key typed and not yet read, in the order typed, or Key::none() when none
    // is waiting. The page reaches the display only here: when no key is waiting the
    // window shows what changed of it since it last looked (page.takeChanges()), and then
    // may sleep until an event arrives (a key, a drop, the window uncovered, a tone's end
    // to close the sound device), with no timer while nothing is due; it may return none
    // after an event that brought no key, and the program then asks again. A file dropped
    // on the window comes in its place among the keys as Key::openRequest(). The headless
    // runner calls its before-key hook, then hands out the next key of its script, and
    // throws ScriptExhausted when the script is used up, which ends the run.
    virtual Key readKey(Screen& page) = 0;

    // What the last Key::openRequest() stands for, taken once: the file to open; a request
    // with a refusal, for a save file whose name has a letter the prompt cannot take; or
    // none when what was dropped is no save file the prompt could take (a directory,
    // another kind of file, a name too long). The program takes it at once. On the title a
    // file to open leaves the title as a key does and counts as the file the program was
    // started with; the file-name prompt opens it, and shows a refusal's words on its
    // message line; everywhere else, and for what cannot be opened, the refusal tone. A
    // front end that cannot receive files keeps this default.
    virtual std::optional<OpenRequest> takeOpenRequest() { return std::nullopt; }

    // A tone of frequencyHz lasting ticks clock ticks of 1/18.2 s (ticks may be
    // fractional). Returns at once; the tone plays on after it. Never fails: a machine
    // without sound stays silent. The headless runner logs the tone.
    virtual void beep(double frequencyHz, double ticks) = 0;

    // The window's title has changed to title (UTF-8): programTitle until a save file
    // loads, then "CREWDESK - " and the file's name on disk, with " *" after it while the
    // campaign has edits not saved. Called only on a change; a window opens titled
    // programTitle. The headless runner logs it. Returns at once.
    virtual void setTitle(const std::string& title) = 0;

    // A save has just put the new campaign in place under `campaign`, its name on disk,
    // and the previous contents under `backup`, the backup's name as the directory holds
    // it (an existing backup keeps its case). backup is empty when the save could not give
    // them that name (they stay under the save's own file), and when there were none: the
    // campaign had gone since it was loaded, and what the backup's name holds, if
    // anything, is older and left as it was. Called once per save whose outcome is saved,
    // warnings included, after the save's tone, and never for a save that changed nothing.
    // A front end whose files the user cannot reach otherwise (a browser page keeps its
    // directory in memory) hands them over here; every other keeps this default. Returns
    // at once.
    virtual void fileSaved(const std::string& /*campaign*/, const std::string& /*backup*/) {}

    // Whether announce passes its words on; the program narrates the page only then.
    virtual bool takesAnnouncements() const { return false; }

    // What changed on the page, in words (UTF-8, one line: "Health, 95 %", "Save ? Y/N"),
    // said once the page is drawn and before the next key is read, when anything a player
    // would be told of changed. The browser page gives it to a screen reader; the headless
    // runner logs it. Returns at once.
    virtual void announce(const std::string& /*text*/) {}

    // The wall clock now, as the machine tells it, with the local time's offset from UTC
    // then: when the history saw a version. The core reads no clock of its own. The
    // headless runner's is its own, the same in every run.
    virtual WallTime wallClock() = 0;

    // Who tells announce what changed, for a run (the program's); null: no one.
    void setNarrator(PageNarrator* narrator) { narrator_ = narrator; }
    PageNarrator* narrator() const { return narrator_; }

  private:
    PageNarrator* narrator_ = nullptr;
};

// readKey, after announcing what the narrator says changed on the page. Every key the
// program reads goes through here, so that each screen is told of once it is drawn.
Key readKeyAnnouncing(Platform& platform, Screen& page);

// readKey where no file can be opened: an open request is taken and refused with the
// refusal tone, and reads as Key::none().
Key readKeyRefusingOpenRequests(Platform& platform, Screen& page);

}  // namespace crewdesk
