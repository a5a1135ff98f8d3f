#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/text_encoding.h"
#include "platform/headless/key_script.h"
#include "platform/window/open_path.h"
#include "support/program_harness.h"

namespace crewdesk::testing {

// The names players give their campaigns, shared by the tests of every way in (the prompt,
// the command line, a drop) and of every files layer, so that each system is held to the
// same table: the campaign as the directory lists it (UTF-8, as Linux and Windows keep it),
// what a player types for it in another case (code page 437, as the prompt has it), the
// prompt's text of the name when a path names it, and the backup a save leaves beside it.
struct PlayerName {
    const char* what;
    std::string listed;
    std::string typed;
    std::string prompt;
    std::string backup;
};

inline const std::vector<PlayerName>& playerNames() {
    static const std::vector<PlayerName> names = {
        {"ASCII", "Camp1.BSG", "CAMP1", "Camp1", "Camp}.BSG"},
        {"café", "caf\xC3\xA9.BSG", "CAF\x90", "caf\x82", "caf}.BSG"},
        {"NIÑO", "NI\xC3\x91O.BSG", "ni\xA4o", "NI\xA5O", "NI\xC3\x91}.BSG"},
        // Ë: the code page has only ë, which finds it ignoring case.
        {"ZOË", "ZO\xC3\x8B.BSG", "zo\x89", "ZO\x89", "ZO}.BSG"},
        {"CAMPAÑA1, 8 characters in 9 bytes",
         "CAMPA\xC3\x91"
         "A1.BSG",
         "campa\xA4"
         "a1",
         "CAMPA\xA5"
         "A1",
         "CAMPA\xC3\x91"
         "A}.BSG"},
        // ÉÇÜÄÅÆÖÑ: eight letters, each with both cases in the code page, the last replaced
        // whole by the backup's '}'.
        {"8 accented capitals",
         "\xC3\x89\xC3\x87\xC3\x9C\xC3\x84\xC3\x85\xC3\x86\xC3\x96\xC3\x91.BSG",
         "\x82\x87\x81\x84\x86\x91\x94\xA4", "\x90\x80\x9A\x8E\x8F\x92\x99\xA5",
         "\xC3\x89\xC3\x87\xC3\x9C\xC3\x84\xC3\x85\xC3\x86\xC3\x96}.BSG"},
    };
    return names;
}

// A name with a letter code page 437 lacks in either case (Ł), which no prompt can take:
// refused, the refusal naming the name and the letter.
inline const std::string refusedName =
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA";                                      // Łódź
inline const std::string refusedLetter = "\xC5\x81";  // Ł

enum class WayIn { prompt, commandLine, drop };
inline constexpr WayIn waysIn[] = {WayIn::prompt, WayIn::commandLine, WayIn::drop};

inline const char* describe(WayIn way) {
    return way == WayIn::prompt        ? "typed at the prompt"
           : way == WayIn::commandLine ? "named on the command line"
                                       : "dropped at the prompt";
}

// Opens the campaign listed in the directory at `directory` (a path as a command line or a
// drop has it: the request is what interpretPath makes of it and the file's name joined to
// it with '/'), the name typed in its other case at the prompt of a program started there
// or the path handed in, then edits the plane's status and saves. The program's files are
// the run's; the run waits for keys at the end.
inline void openEditAndSave(ProgramHarness& run, WayIn way, const std::string& directory,
                            const PlayerName& name) {
    const std::string edit = "{Right}+{F10}";
    const PathMeaning meaning = interpretPath(directory + "/" + name.listed, PathKind::file);
    const OpenRequest* request = std::get_if<OpenRequest>(&meaning);
    switch (way) {
        case WayIn::prompt:
            run.run(" " + utf8FromCp437(name.typed) + "{Enter}" + edit);
            return;
        case WayIn::commandLine:
            run.ctx.shell.openRequest =
                request != nullptr ? std::optional<OpenRequest>(*request) : std::nullopt;
            run.run(" " + edit);
            return;
        case WayIn::drop:
            run.platform.addKeys(parseKeyScript(" "));
            run.platform.addDrop(request != nullptr ? std::optional<OpenRequest>(*request)
                                                    : std::nullopt);
            run.platform.addKeys(parseKeyScript(edit));
            run.run("");
            return;
    }
}

}  // namespace crewdesk::testing
