/*
 * Carries out one run of crewdesk-replay: reads the arguments, sets up a headless platform with
 * the keys and clock they give, runs the program on it and writes the outputs asked for. The
 * options and the key script are checked before anything runs, and --history and --restore branch
 * off to answerHistory without running the program. A run stops when the program returns or when
 * the platform throws ScriptExhausted; both lead on to the outputs, which are read from the same
 * Context and platform that the run used. Failures are caught near where they arise and become
 * exit statuses, with the message on standard error.
 */
#include "platform/headless/replay.h"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "history/history_command.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/headless/page_export.h"
#include "platform/headless/system_files.h"
#include "platform/window/command_line.h"
#include "platform/window/open_path.h"
#include "program/program.h"
#include "session/context.h"

namespace crewdesk {

namespace {

// Shown alone after an error in the arguments, and ahead of helpText for --help.
constexpr const char* usage =
    "usage: crewdesk-replay [--keys TEXT | --keys-file FILE] [--png FILE] [--text FILE]\n"
    "                       [--colours FILE] [--events FILE] [--spoken FILE]\n"
    "                       [--clock SECONDS[,MINUTES]] [DIRECTORY | FILE.BSG]\n"
    "       crewdesk-replay [--clock SECONDS[,MINUTES]] --history FILE.BSG\n"
    "       crewdesk-replay [--clock SECONDS[,MINUTES]] --restore N FILE.BSG\n"
    "       crewdesk-replay -h | --help | -V | --version\n";

// The option list repeats what parseOptions accepts, so a change to one needs the other. The last
// line depends on the system the runner is built for.
constexpr const char* helpText =
    "Runs the editor without a window, in the current directory, typing the keys of a\n"
    "script; stops when the program ends or asks for a key the script does not have,\n"
    "writes the files asked for and prints \"ended\" or \"waiting\". Given a DIRECTORY\n"
    "it works there; given a save file, NAME.BSG (any case), it works in that file's\n"
    "directory and opens the file after the title, as crewdesk does.\n"
    "\n"
    "  --keys TEXT        the key script\n"
    "  --keys-file FILE   the key script from a file (a line end at its end is left out);\n"
    "                     with -, from standard input as it arrives, waited for when the\n"
    "                     program asks for a key and none has come; its end ends the keys\n"
    "  --png FILE         the page: an 8-bit indexed PNG, 640x480, pixel value = attribute,\n"
    "                     with the 16 palette entries in force\n"
    "  --text FILE        the text read back from the page: 30 lines of 80 characters,\n"
    "                     UTF-8; a cell that is no single glyph reads as U+FFFD\n"
    "  --colours FILE     for each cell of text the attribute of its glyph as one hex\n"
    "                     digit, '.' for a blank cell, '?' for any other\n"
    "  --events FILE      one line per event, in order: \"beep FREQUENCY TICKS\" for each\n"
    "                     tone, \"title TEXT\" each time the window's title changes\n"
    "  --spoken FILE      what a screen reader is told of the page, one line each time a\n"
    "                     key changed what it shows: \"Health, 95 %\", \"Save ? Y/N\"\n"
    "  --clock SECONDS[,MINUTES]  where the runner's clock starts, in seconds since\n"
    "                     1970-01-01 00:00 UTC, and the local time's offset from UTC in\n"
    "                     minutes (0 unless given); by default 946684800, 2000-01-01\n"
    "                     00:00 UTC. Each reading of it is a second after the one before,\n"
    "                     so that the same keys keep the same history in every run\n"
    "  --history FILE.BSG, --restore N FILE.BSG\n"
    "                     list the versions of the campaign kept in its history, or put\n"
    "                     version N back in place of it, as crewdesk does (see its --help);\n"
    "                     nothing is run then\n"
    "  -h, --help         print this text and exit\n"
    "  -V, --version      print the version and exit\n"
    "\n"
    "Key script: each character (UTF-8) types its code page 437 code. Named keys stand in\n"
    "braces, names in any case: {Enter} {Esc} {Tab} {Bksp} {Up} {Down} {Left} {Right}\n"
    "{F1} .. {F12} {LBrace} {RBrace}, {Char:N} for character code N (1..255),\n"
    "{Scan:N} for the extended key of scan code N and {Close} for a request to close\n"
    "the window. An unknown name, an unclosed brace or a character outside code page\n"
    "437 is a usage error.\n"
    "\n"
    "Edits not saved are kept as the window keeps them, for the next run on the campaign\n"
    "to recover: in $XDG_STATE_HOME/crewdesk (~/.local/state/crewdesk; on Windows\n"
    "%LOCALAPPDATA%\\CREWDESK). So is the history of each campaign's versions, in\n"
    "$XDG_DATA_HOME/crewdesk/history (~/.local/share/crewdesk/history; on Windows\n"
    "%LOCALAPPDATA%\\CREWDESK\\history).\n"
    "\n"
    "Exit status: 0 after a run, 1 when an output cannot be written, 2 on a usage error;\n"
    "for --history and --restore as crewdesk's.\n"
#ifdef _WIN32
    "See README.txt beside crewdesk-replay.exe.\n";  // the manual pages are not shipped there
#else
    "See crewdesk-replay(6).\n";
#endif

// The keys of `--keys-file -`, read from standard input when the program asks for one.
std::vector<Key> keysFromStandardInput(KeyScriptStream& stream) {
    // A piece may complete no key, as when it ends inside a brace. An empty answer is what the end
    // of the input gives, so the loop reads on rather than return one early.
    for (;;) {
        const std::optional<std::string> piece = readStandardInput();
        if (!piece) {
            // Raises KeyScriptError when the input stopped inside a named key or a character;
            // otherwise the empty list below tells that no more keys come.
            stream.finish();
            return {};
        }
        std::vector<Key> keys = stream.feed(*piece);
        if (!keys.empty()) {
            return keys;
        }
    }
}

// An empty optional means the option was not given, which differs from one given an empty value,
// as in --keys "". Values stay as typed here; the key script and the clock are parsed later, in
// runReplay. Whenever restore is set, history is set too.
struct ReplayOptions {
    std::optional<std::string> keys;
    std::optional<std::string> keysFile;
    std::optional<std::string> png;
    std::optional<std::string> text;
    std::optional<std::string> colours;
    std::optional<std::string> events;
    std::optional<std::string> spoken;
    std::optional<std::string> clock;
    std::optional<std::string> history;  // --history's path, or --restore's
    std::optional<std::string> restore;  // --restore's N
    std::optional<std::string> start;    // the directory or save file to start with
    bool help = false;
    bool version = false;
};

// Arguments that cannot be used; runReplay answers with the message, the usage text and status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Goes through the arguments once and then checks which of them exclude each other, so their order
// does not matter. --help and --version do not stop the pass: an unknown option after --help is
// still an error. No file is looked at here.
ReplayOptions parseOptions(int argc, char** argv) {
    ReplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--version" || option == "-V") {
            options.version = true;
            continue;
        }
        if (option == "--history" || option == "--restore") {
            // --restore takes N and a path, --history a path alone.
            const int count = option == "--restore" ? 2 : 1;
            // Both options fill the history field, so this one test refuses either given twice as
            // well as the two together.
            if (options.history) {
                throw UsageError("--history and --restore are given once, alone");
            }
            // Counts the arguments still to come: for "crewdesk-replay --restore 3", argc is 3 and
            // i is 1, which leaves 1 where 2 are needed.
            if (argc - i - 1 < count) {
                throw UsageError(option + (count == 2 ? " needs N and a save file's path"
                                                      : " needs a save file's path"));
            }
            // N stands before the path, so it has to be taken first.
            if (count == 2) {
                options.restore = argv[++i];
            }
            options.history = argv[++i];
            continue;
        }
        // The "-" of --keys-file never gets here, because that option takes it as its value below.
        if (!option.starts_with("-")) {
            if (options.start) {
                throw UsageError("one directory or save file at most");
            }
            options.start = option;
            continue;
        }
        // The branches only pick the field to fill, so the checks for a missing or repeated value
        // are written once for all these options.
        std::optional<std::string>* target = nullptr;
        if (option == "--keys") {
            target = &options.keys;
        } else if (option == "--keys-file") {
            target = &options.keysFile;
        } else if (option == "--png") {
            target = &options.png;
        } else if (option == "--text") {
            target = &options.text;
        } else if (option == "--colours") {
            target = &options.colours;
        } else if (option == "--events") {
            target = &options.events;
        } else if (option == "--spoken") {
            target = &options.spoken;
        } else if (option == "--clock") {
            target = &options.clock;
        } else {
            throw UsageError("unknown option " + option);
        }
        // The next argument is the value whatever it starts with; this is what lets "--keys-file
        // -" through.
        if (i + 1 >= argc) {
            throw UsageError(option + " needs a value");
        }
        if (target->has_value()) {
            throw UsageError(option + " given twice");
        }
        *target = argv[++i];
    }
    if (options.keys && options.keysFile) {
        throw UsageError("--keys and --keys-file exclude each other");
    }
    // --clock is missing from this list because it may go with both options: answerHistory works
    // with the same clock.
    if (options.history && (options.keys || options.keysFile || options.png || options.text ||
                            options.colours || options.events || options.spoken)) {
        throw UsageError("--history and --restore run no keys and write no page");
    }
    if (options.history && options.start) {
        throw UsageError("--history and --restore name their save file alone");
    }
    return options;
}

// A whole decimal number, '-' before it for one below zero.
template <typename Number>
std::optional<Number> numberIn(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // is refused, as are " 12", "+12" and a number too large for the type.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// --clock's SECONDS[,MINUTES].
WallTime clockStart(std::string_view text) {
    // Without a comma, find gives npos and the first part is the whole text. "946684800,-90" gives
    // these seconds and an offset of -90 minutes; "5," is refused, because an empty second part is
    // no number.
    const std::size_t comma = text.find(',');
    const std::optional<std::int64_t> seconds = numberIn<std::int64_t>(text.substr(0, comma));
    const std::optional<std::int32_t> minutes =
        comma == std::string_view::npos ? std::optional<std::int32_t>(0)
                                        : numberIn<std::int32_t>(text.substr(comma + 1));
    // No place on Earth is more than 14 hours from UTC.
    if (!seconds || !minutes || *minutes < -14 * 60 || *minutes > 14 * 60) {
        throw UsageError("--clock takes SECONDS or SECONDS,MINUTES, not " + std::string(text));
    }
    return {*seconds, *minutes};
}

// A file that cannot be read counts as a usage error, so it ends in status 2 and not in the 1 of a
// failed output.
std::string readKeyFile(const std::string& path) {
    std::optional<std::string> keys = readWholeFile(path);
    if (!keys) {
        throw UsageError("cannot read " + path);
    }
    return *keys;
}

// Throws on failure so that runReplay can handle all its outputs in one catch.
void writeOutput(const std::string& path, std::string_view bytes) {
    if (!writeWholeFile(path, bytes)) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Ends every line, the last one too; no lines give an empty file.
std::string eventLog(const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines) {
        log += line + '\n';
    }
    return log;
}

// What the runner prints; a standard output that takes nothing (a full disk, a closed
// pipe) is a failure of the run.
bool print(const std::string& text) {
    if (printToStandardOutput(text)) {
        return true;
    }
    std::cerr << "crewdesk-replay: cannot write to standard output\n";
    return false;
}

// --history and --restore, on the campaign the path names, with the runner's own clock.
int answerHistory(HeadlessPlatform& platform, const std::string& path,
                  const std::optional<std::string>& restore) {
#ifdef _WIN32
    std::variant<OpenRequest, std::string> campaign = historyCampaign(path, pathKind);
#else
    std::variant<OpenRequest, std::string> campaign = historyCampaign(path, pathKind, linkFollowed);
#endif
    // The text alternative is the reason why the path names no campaign; the run stops before any
    // directory is opened.
    if (const std::string* refused = std::get_if<std::string>(&campaign)) {
        std::cerr << "crewdesk-replay: " << *refused << '\n';
        return 2;
    }
    const OpenRequest& request = std::get<OpenRequest>(campaign);
    // Declared outside the try block because it is printed after the block, when the files and the
    // context are gone.
    HistoryCommandOutcome outcome;
    try {
        // The context refers to both file objects, so they are declared before it and destroyed
        // after it.
        SystemFiles files(request.directory);
        SystemUserFiles userFiles;
        Context ctx(platform, files);
        ctx.userFiles = &userFiles;
        outcome = runHistoryCommand(ctx, {path, request.name, restore});
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << path << ": " << error.what() << '\n';
        return historyStatus::failed;
    }
    std::cerr << outcome.standardError;
    // A list that could not be printed turns even a successful command into a failure.
    return print(outcome.standardOutput) ? outcome.exitCode : historyStatus::failed;
}

}  // namespace

// The order of the steps matters: arguments first, then the clock and whatever the platform has to
// record, then the starting directory, the run and last the outputs. Returning early at a step
// leaves the later ones undone, so an error in the arguments writes no output file.
int runReplay(int argc, char** argv) {
    ReplayOptions options;
    std::vector<Key> script;
    // Holds the default start, at UTC, unless --clock replaces it below.
    WallTime clock{headlessClockStart, 0};
    try {
        options = parseOptions(argc, argv);
        if (options.help) {
            // Answered before the keys are read, so a bad key script beside --help goes unnoticed.
            // --help wins when --version is given too.
            return print(std::string(usage) + "\n" + helpText) ? 0 : 1;
        }
        if (options.version) {
            return print("crewdesk-replay " CREWDESK_VERSION "\n") ? 0 : 1;
        }
        // Stays empty without a key option and with "--keys-file -"; in that last case the keys
        // come through the feed set below.
        std::string keys;
        if (options.keys) {
            keys = *options.keys;
        } else if (options.keysFile && *options.keysFile != "-") {
            keys = readKeyFile(*options.keysFile);
            // A trailing line end is the file's, not a key.
            while (!keys.empty() && (keys.back() == '\n' || keys.back() == '\r')) {
                keys.pop_back();
            }
        }
        // The whole script is parsed before the run, so a mistake near its end is reported before
        // the program has typed a single key.
        script = parseKeyScript(keys);
        if (options.clock) {
            clock = clockStart(*options.clock);
        }
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n' << usage;
        return 2;
    }

    HeadlessPlatform platform(script);
    // Comes before the branch to the history commands, as they use this clock as well.
    platform.setClock(clock);
    if (options.history) {
        return answerHistory(platform, *options.history, options.restore);
    }
    if (options.spoken) {
        // Asked for before the run, since the lines are gathered while the program runs and
        // written out at the end.
        platform.keepAnnouncements();
    }
    // Keeps what one piece leaves unfinished for the next call. The feed holds a reference to it,
    // so it has to live until runProgram is done.
    KeyScriptStream stream;
    // An option that was not given compares unequal to "-", so no separate test is needed.
    if (options.keysFile == "-") {
        platform.setKeyFeed([&stream] { return keysFromStandardInput(stream); });
    }
    // Where the run starts, as crewdesk's command line says it.
    std::string directory = ".";
    std::optional<OpenRequest> opened;
    if (options.start) {
#ifdef _WIN32
        const std::string& lookedAt = *options.start;
#else
        // The link is followed first, so that the kind of the path and the directory to work in
        // are judged by the link's target. Messages still show the path as typed.
        const std::string lookedAt = linkFollowed(*options.start);
#endif
        // The result is one of three: a refusal with its reason, a directory to work in, or a save
        // file to open together with its directory.
        PathMeaning meaning = interpretPath(lookedAt, pathKind(lookedAt));
        if (const PathRefused* refused = std::get_if<PathRefused>(&meaning)) {
            std::cerr << "crewdesk-replay: " << *options.start << ": " << refused->reason << '\n';
            return 2;
        }
        if (const StartDirectory* start = std::get_if<StartDirectory>(&meaning)) {
            directory = start->directory;
        } else {
            opened = std::get<OpenRequest>(std::move(meaning));
            directory = opened->directory;
        }
    }
    // Optional so that it can be built inside the try block and still outlive it. A directory that
    // cannot be used gives status 1, not the 2 of a usage error.
    std::optional<SystemFiles> files;
    try {
        files.emplace(directory);
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 1;
    }
    SystemUserFiles userFiles;
    Context ctx(platform, *files);
    ctx.userFiles = &userFiles;
    // Empty unless a save file was named; handed over before runProgram so that the program finds
    // it when it starts.
    ctx.shell.openRequest = std::move(opened);
    // Stays false when ScriptExhausted cuts the run short. That is a normal outcome, with the
    // empty handler below: the outputs are still written and "waiting" is printed.
    bool ended = false;
    try {
        runProgram(ctx);
        ended = true;
    } catch (const ScriptExhausted&) {
    } catch (const KeyScriptError& error) {
        // Keys from standard input are parsed only while the program runs, so a mistake in them
        // shows up here. It ends in status 2 like one in --keys, and no output file is written.
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 2;
    }

    // The outputs are written one after another, and the first that fails skips the rest; files
    // written before it stay.
    try {
        if (options.png) {
            const std::vector<std::uint8_t> png = encodePagePng(ctx.screen);
            // The size is passed along because a PNG contains zero bytes, which would end a plain
            // C string.
            writeOutput(*options.png, {reinterpret_cast<const char*>(png.data()), png.size()});
        }
        if (options.text) {
            writeOutput(*options.text, pageText(ctx.screen));
        }
        if (options.colours) {
            writeOutput(*options.colours, pageColours(ctx.screen));
        }
        if (options.events) {
            writeOutput(*options.events, eventLog(platform.eventLines()));
        }
        if (options.spoken) {
            writeOutput(*options.spoken, eventLog(platform.announcements()));
        }
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 1;
    }
    // Printed last, so either word on standard output means that the files asked for have been
    // written.
    return print(ended ? "ended\n" : "waiting\n") ? 0 : 1;
}

}  // namespace crewdesk
