// The layers of src/ as the README's architecture section draws them, checked on every
// #include line: a folder includes only the folders below it, so the folder graph has no
// cycle, and no module (NAME.h with NAME.cpp) includes one that includes it back; the core library
// includes no header of the machine (no OS header, no SDL, no file access, no standard streams);
// file access belongs to the files layers, SDL and the window system's headers to the SDL front
// end. A failure names the file, the include and the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace crewdesk {
namespace {

// What a folder's files may reach besides the folders it may include.
enum class Reach {
    core,      // standard C++ headers only, and of those none that reaches files or streams
    frontEnd,  // also the standard streams; SDL in the SDL front end
    files,     // also the system's headers and file access: a files layer
};

struct Folder {
    std::string name;
    std::vector<std::string> mayInclude;  // besides itself
    Reach reach;
    std::vector<std::string> systemHeaders = {};  // beginnings of the system's own it may use
    // Folders of which it may include only these headers.
    std::map<std::string, std::vector<std::string>> onlyHeaders = {};
};

// The diagram, top to bottom.
const std::vector<Folder>& layerDiagram() {
    static const std::vector<Folder> folders = {
        {"platform/sdl",
         {"program", "history", "session", "platform/window", "platform/posix", "core"},
         Reach::frontEnd,
         {"SDL", "X11/"}},
        {"platform/win32/window",
         {"program", "history", "session", "platform/window", "platform/win32/files", "core"},
         Reach::frontEnd,
         {"windows.h", "shellapi.h", "mmsystem.h", "mmreg.h"}},
        // The runner's entry on Windows, which takes its command line as UTF-8.
        {"platform/win32/replay", {"platform/headless", "platform/win32/files"}, Reach::frontEnd},
        {"platform/headless",
         {"program", "history", "session", "platform/window", "platform/posix",
          "platform/win32/files", "core"},
         Reach::frontEnd},
        {"platform/web",
         {"program", "session", "platform/window", "platform/posix", "core"},
         Reach::frontEnd,
         {"emscripten"}},
        {"platform/window", {"core"}, Reach::frontEnd},
        {"platform/posix", {"core"}, Reach::files},
        {"platform/win32/files", {"core"}, Reach::files},
        {"program",
         {"history", "editing", "session", "help", "savefile", "roster", "pictures", "tables",
          "records", "core"},
         Reach::core},
        {"history",
         {"editing", "session", "help", "savefile", "roster", "pictures", "tables", "records",
          "core"},
         Reach::core},
        {"editing",
         {"session", "help", "savefile", "roster", "tables", "records", "core"},
         Reach::core},
        {"session", {"savefile", "roster", "records", "core"}, Reach::core},
        {"help", {"roster", "core"}, Reach::core},
        // The codec reads and writes the plain fields through the field rows; of the
        // roster it sees those tables and nothing that draws.
        {"savefile",
         {"roster", "records", "core"},
         Reach::core,
         {},
         {{"roster", {"roster/lines.h", "roster/field_rows.h"}}}},
        {"roster", {"pictures", "tables", "records", "core"}, Reach::core},
        {"pictures", {"core"}, Reach::core},
        {"tables", {"core"}, Reach::core},
        {"records", {"core"}, Reach::core},
        {"core", {}, Reach::core},
    };
    return folders;
}

// Headers that open, list or print files: the FileSystem and the Platform stand for them.
const std::set<std::string> fileAccessHeaders = {"fstream", "filesystem", "cstdio", "stdio.h"};
const std::set<std::string> streamHeaders = {"iostream"};

struct SourceFile {
    std::string path;  // relative to src/
    std::string text;
};

// The folder a path of src/ belongs to: its first part, its first two under platform/, or
// its first three under platform/win32/, whose window and files layer are layers apart.
std::string folderOf(const std::string& path) {
    const std::size_t first = path.find('/');
    if (first == std::string::npos) {
        return "";
    }
    if (path.compare(0, first, "platform") == 0) {
        const std::size_t second = path.find('/', first + 1);
        if (second == std::string::npos) {
            return path.substr(0, first);
        }
        if (path.compare(first + 1, second - first - 1, "win32") == 0) {
            const std::size_t third = path.find('/', second + 1);
            return third == std::string::npos ? path.substr(0, second) : path.substr(0, third);
        }
        return path.substr(0, second);
    }
    return path.substr(0, first);
}

const Folder* findFolder(const std::string& name) {
    for (const Folder& folder : layerDiagram()) {
        if (folder.name == name) {
            return &folder;
        }
    }
    return nullptr;
}

// One line per include that breaks the diagram.
std::vector<std::string> includeViolations(const std::vector<SourceFile>& files) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> violations;
    for (const SourceFile& file : files) {
        const Folder* folder = findFolder(folderOf(file.path));
        if (folder == nullptr) {
            violations.push_back("src/" + file.path + ": its folder is not in the layer diagram");
            continue;
        }
        std::istringstream lines(file.text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) {
                continue;
            }
            const std::string header = match[2];
            const std::string where =
                "src/" + file.path + ":" + std::to_string(number) + " includes " + header + ": ";
            const auto begins = [&header](const std::string& start) {
                return header.rfind(start, 0) == 0;
            };
            const auto& own = folder->systemHeaders;
            if (std::any_of(own.begin(), own.end(), begins)) {
                continue;
            }
            if (begins("SDL")) {
                violations.push_back(where + "SDL belongs to platform/sdl alone");
                continue;
            }
            if (match[1] == "\"") {
                const std::string target = folderOf(header);
                const auto& allowed = folder->mayInclude;
                if (target != folder->name &&
                    std::find(allowed.begin(), allowed.end(), target) == allowed.end()) {
                    violations.push_back(where + folder->name + " may not include " +
                                         (target.empty() ? "a file outside the folders" : target));
                } else if (const auto only = folder->onlyHeaders.find(target);
                           only != folder->onlyHeaders.end() &&
                           std::find(only->second.begin(), only->second.end(), header) ==
                               only->second.end()) {
                    violations.push_back(where + folder->name + " may include of " + target +
                                         " only its tables");
                }
                continue;
            }
            if (folder->reach == Reach::files) {
                continue;
            }
            if (fileAccessHeaders.contains(header)) {
                violations.push_back(where +
                                     "files are reached through the FileSystem; only a "
                                     "files layer includes this");
            } else if (header.find('.') != std::string::npos ||
                       header.find('/') != std::string::npos) {
                violations.push_back(where + "a header of the system belongs to a files layer");
            } else if (folder->reach == Reach::core && streamHeaders.contains(header)) {
                violations.push_back(where + "the core prints nothing; the front ends do");
            }
        }
    }
    return violations;
}

// A module is NAME.h with NAME.cpp: "editing/navigation". One line per cycle of modules
// including one another, as "a -> b -> a", each cycle once.
std::vector<std::string> moduleCycles(const std::vector<SourceFile>& files) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\.h")");
    std::map<std::string, std::set<std::string>> includes;
    for (const SourceFile& file : files) {
        const std::string module = file.path.substr(0, file.path.rfind('.'));
        std::set<std::string>& targets = includes[module];
        std::istringstream lines(file.text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch match;
            if (std::regex_search(line, match, includeLine) && match[1] != module) {
                targets.insert(match[1]);
            }
        }
    }
    // Depth first; a module on the path met again closes a cycle.
    std::vector<std::string> cycles;
    std::set<std::string> done;
    std::vector<std::string> path;
    std::set<std::string> seenCycles;
    const std::function<void(const std::string&)> visit = [&](const std::string& module) {
        path.push_back(module);
        for (const std::string& target : includes[module]) {
            const auto onPath = std::find(path.begin(), path.end(), target);
            if (onPath != path.end()) {
                std::vector<std::string> cycle(onPath, path.end());
                std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()),
                            cycle.end());
                std::string text;
                for (const std::string& member : cycle) {
                    text += member + " -> ";
                }
                text += cycle.front();
                if (seenCycles.insert(text).second) {
                    cycles.push_back(text);
                }
            } else if (!done.contains(target)) {
                visit(target);
            }
        }
        path.pop_back();
        done.insert(module);
    };
    for (const auto& [module, targets] : includes) {
        if (!done.contains(module)) {
            visit(module);
        }
    }
    return cycles;
}

std::vector<SourceFile> sourceTree() {
    const std::filesystem::path root = std::filesystem::path(CREWDESK_SOURCE_DIR) / "src";
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({std::filesystem::relative(entry.path(), root).generic_string(),
                         std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return files;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(IncludeRules, EveryIncludeOfTheSourceTreeFollowsTheLayerDiagram) {
    const std::vector<SourceFile> files = sourceTree();
    ASSERT_GT(files.size(), 50u) << "the source tree was not found";
    const std::vector<std::string> violations = includeViolations(files);
    EXPECT_TRUE(violations.empty()) << joined(violations);
}

TEST(IncludeRules, NoModuleIncludesOneThatIncludesItBack) {
    const std::vector<SourceFile> files = sourceTree();
    ASSERT_GT(files.size(), 50u) << "the source tree was not found";
    const std::vector<std::string> cycles = moduleCycles(files);
    EXPECT_TRUE(cycles.empty()) << joined(cycles);
}

TEST(IncludeRules, TheDiagramHasNoCycleAndNamesNoMissingFolder) {
    // Every folder may include only folders further down the list.
    const std::vector<Folder>& folders = layerDiagram();
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (const std::string& target : folders[i].mayInclude) {
            const auto below =
                std::find_if(folders.begin() + static_cast<std::ptrdiff_t>(i) + 1, folders.end(),
                             [&](const Folder& f) { return f.name == target; });
            EXPECT_NE(below, folders.end()) << folders[i].name << " -> " << target;
        }
    }
}

TEST(IncludeRules, TheReadmeDrawsEveryFolderOfTheDiagram) {
    std::ifstream in(std::filesystem::path(CREWDESK_SOURCE_DIR) / "README.md");
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    for (const Folder& folder : layerDiagram()) {
        EXPECT_NE(readme.find("src/" + folder.name + "/"), std::string::npos) << folder.name;
    }
}

// The check itself must catch what it is there for.
TEST(IncludeRules, BrokenRulesAreFoundAndNamed) {
    struct Case {
        SourceFile file;
        std::string expected;  // part of the one violation
    };
    const Case cases[] = {
        {{"roster/crew_panel.cpp", "#include \"editing/navigation.h\"\n"},
         "src/roster/crew_panel.cpp:1 includes editing/navigation.h: roster may not include "
         "editing"},
        {{"savefile/load.cpp", "\n#include \"program/program.h\"\n"},
         "src/savefile/load.cpp:2 includes program/program.h"},
        {{"core/screen.cpp", "#include \"platform/headless/headless_platform.h\"\n"},
         "core may not include platform/headless"},
        {{"platform/window/page_pixels.cpp", "#include \"program/program.h\"\n"},
         "platform/window may not include program"},
        {{"core/screen.cpp", "#include <SDL.h>\n"}, "SDL belongs to platform/sdl alone"},
        {{"platform/headless/replay.cpp", "#  include <SDL2/SDL.h>\n"}, "SDL belongs"},
        {{"savefile/save.cpp", "#include <fstream>\n"}, "only a files layer includes this"},
        {{"platform/headless/replay.cpp", "#include <cstdio>\n"}, "only a files layer"},
        {{"core/files.h", "#include <unistd.h>\n"}, "a header of the system"},
        {{"platform/headless/replay.cpp", "#include <X11/Xlib.h>\n"}, "a header of the system"},
        {{"editing/text_entry.cpp", "#include <iostream>\n"}, "the core prints nothing"},
        {{"widgets/button.cpp", "#include <string>\n"}, "not in the layer diagram"},
        {{"platform/win32/files/win32_files.cpp", "#include \"program/program.h\"\n"},
         "platform/win32/files may not include program"},
        {{"platform/win32/window/main.cpp", "#include <fstream>\n"}, "only a files layer"},
        {{"platform/win32/window/main.cpp", "#include <SDL.h>\n"}, "SDL belongs"},
        {{"platform/win32/window/main.cpp", "#include \"platform/posix/whole_file.h\"\n"},
         "platform/win32/window may not include platform/posix"},
        {{"platform/win32/helper.cpp", "#include <string>\n"}, "not in the layer diagram"},
        {{"savefile/codec.cpp", "#include \"roster/crew_panel.h\"\n"},
         "savefile may include of roster only its tables"},
        {{"roster/field_rows.h", "#include \"savefile/codec.h\"\n"},
         "roster may not include savefile"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> violations = includeViolations({c.file});
        ASSERT_EQ(violations.size(), 1u) << c.file.path << ": " << joined(violations);
        EXPECT_NE(violations[0].find(c.expected), std::string::npos) << violations[0];
    }
    const std::vector<SourceFile> allowed = {
        {"platform/posix/posix_files.cpp", "#include <fcntl.h>\n#include <fstream>\n"},
        {"platform/sdl/main.cpp", "#include <SDL.h>\n#include <iostream>\n"},
        {"platform/sdl/x11_errors.cpp", "#include <X11/Xlib.h>\n"},
        {"platform/win32/files/win32_files.cpp", "#include <windows.h>\n#include <aclapi.h>\n"},
        {"platform/win32/window/main.cpp",
         "#include <windows.h>\n#include <shellapi.h>\n"
         "#include \"platform/win32/files/win32_files.h\"\n"},
        {"editing/navigation.cpp", "#include \"roster/layout.h\"\n#include <algorithm>\n"},
        {"core/key.h", "// #include \"program/program.h\" in a comment is no include\n"},
    };
    EXPECT_TRUE(includeViolations(allowed).empty()) << joined(includeViolations(allowed));

    const std::vector<SourceFile> roundabout = {
        {"editing/a.h", "#include \"editing/b.h\"\n"},
        {"editing/b.cpp", "#include \"editing/b.h\"\n#include \"editing/c.h\"\n"},
        {"editing/c.cpp", "#include \"roster/layout.h\"\n#include \"editing/a.h\"\n"},
        {"editing/d.cpp", "#include \"editing/a.h\"\n"},
    };
    EXPECT_EQ(moduleCycles(roundabout),
              std::vector<std::string>{"editing/a -> editing/b -> editing/c -> editing/a"});
    EXPECT_TRUE(moduleCycles({roundabout[0], roundabout[3]}).empty());
}

}  // namespace
}  // namespace crewdesk
