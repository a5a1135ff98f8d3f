#include "platform/headless/replay.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/key_script.h"
#include "platform/headless/page_export.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/standard_input.h"
#include "platform/posix/whole_file.h"
#include "program/program.h"
#include "session/context.h"

namespace crewdesk {

namespace {

constexpr const char* usage =
    "usage: crewdesk-replay [--keys TEXT | --keys-file FILE] [--png FILE] [--text FILE]\n"
    "                       [--colours FILE] [--events FILE]\n"
    "  --keys-file -  reads the keys from standard input as they arrive\n";

// The keys of `--keys-file -`, read from standard input when the program asks for one.
std::vector<Key> keysFromStandardInput(KeyScriptStream& stream) {
    for (;;) {
        const std::optional<std::string> piece = readStandardInput();
        if (!piece) {
            stream.finish();
            return {};
        }
        std::vector<Key> keys = stream.feed(*piece);
        if (!keys.empty()) {
            return keys;
        }
    }
}

struct ReplayOptions {
    std::optional<std::string> keys;
    std::optional<std::string> keysFile;
    std::optional<std::string> png;
    std::optional<std::string> text;
    std::optional<std::string> colours;
    std::optional<std::string> events;
    bool help = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

ReplayOptions parseOptions(int argc, char** argv) {
    ReplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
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
        } else {
            throw UsageError("unknown option " + option);
        }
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
    return options;
}

std::string readKeyFile(const std::string& path) {
    std::optional<std::string> keys = readWholeFile(path);
    if (!keys) {
        throw UsageError("cannot read " + path);
    }
    return *keys;
}

void writeOutput(const std::string& path, std::string_view bytes) {
    if (!writeWholeFile(path, bytes)) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string toneLog(const std::vector<ToneEvent>& tones) {
    std::ostringstream log;
    for (const ToneEvent& tone : tones) {
        log << "beep " << tone.frequencyHz << ' ' << tone.ticks << '\n';
    }
    return log.str();
}

}  // namespace

int runReplay(int argc, char** argv) {
    ReplayOptions options;
    std::vector<Key> script;
    try {
        options = parseOptions(argc, argv);
        if (options.help) {
            std::cout << usage;
            return 0;
        }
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
        script = parseKeyScript(keys);
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n' << usage;
        return 2;
    }

    HeadlessPlatform platform(script);
    KeyScriptStream stream;
    if (options.keysFile == "-") {
        platform.setKeyFeed([&stream] { return keysFromStandardInput(stream); });
    }
    std::optional<PosixFiles> files;
    try {
        files.emplace();
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 1;
    }
    Context ctx(platform, *files);
    bool ended = false;
    try {
        runProgram(ctx);
        ended = true;
    } catch (const ScriptExhausted&) {
    } catch (const KeyScriptError& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 2;
    }

    try {
        if (options.png) {
            const std::vector<std::uint8_t> png = encodePagePng(ctx.screen);
            writeOutput(*options.png, {reinterpret_cast<const char*>(png.data()), png.size()});
        }
        if (options.text) {
            writeOutput(*options.text, pageText(ctx.screen));
        }
        if (options.colours) {
            writeOutput(*options.colours, pageColours(ctx.screen));
        }
        if (options.events) {
            writeOutput(*options.events, toneLog(platform.tones()));
        }
    } catch (const std::exception& error) {
        std::cerr << "crewdesk-replay: " << error.what() << '\n';
        return 1;
    }
    std::cout << (ended ? "ended" : "waiting") << '\n';
    return 0;
}

}  // namespace crewdesk
