// The user's folders on this system's real disk (PosixUserFiles, or Win32UserFiles under
// Wine): whole files written and read back, the folder made where missing, no private
// file left behind, names that are not the program's own refused, and a folder that
// cannot be made answered without a throw. On POSIX systems also the modes, links never
// followed and where the XDG rules put the state and history folders; on Windows
// %LOCALAPPDATA%.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/files/win32_user_files.h"
#else
#include <sys/stat.h>

#include "platform/posix/posix_user_files.h"
#endif

namespace crewdesk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
constexpr UserFiles::Folder state = UserFiles::Folder::state;
constexpr UserFiles::Folder history = UserFiles::Folder::history;

#ifdef _WIN32
using SystemUserFiles = Win32UserFiles;
#else
using SystemUserFiles = PosixUserFiles;
#endif

// A fresh folder of the system's temporary one, removed with what it holds afterwards.
class Scratch {
  public:
    Scratch() {
        // Each case runs in a process of its own, side by side: the name must differ
        // between processes too, which an unseeded std::rand() would not.
        static std::atomic<int> counter{0};
        std::random_device random;
        const std::string tag = std::to_string(random()) + "-" + std::to_string(counter++);
        path_ = fs::temp_directory_path() / ("crewdesk-user-files-" + tag);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UserFiles, AFileIsWrittenWholeReadBackAndRemoved) {
    const Scratch scratch;
    const fs::path folder = scratch.path() / "state" / "crewdesk";  // neither level there yet
    SystemUserFiles files(folder.string());
    EXPECT_FALSE(files.read(state, "recovery-1.crewdesk"));
    EXPECT_TRUE(files.remove(state, "recovery-1.crewdesk"));  // no folder, no file: gone

    const Bytes first(5000, 0xA5);
    const Bytes second = {1, 2, 3};
    ASSERT_TRUE(files.write(state, "recovery-1.crewdesk", first));
    EXPECT_EQ(files.read(state, "recovery-1.crewdesk"), first);
    ASSERT_TRUE(files.write(state, "recovery-1.crewdesk", second));  // shorter: whole again
    EXPECT_EQ(files.read(state, "recovery-1.crewdesk"), second);
    ASSERT_TRUE(files.write(state, "recovery-2.crewdesk", Bytes{}));
    EXPECT_EQ(files.read(state, "recovery-2.crewdesk"), Bytes{});
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"recovery-1.crewdesk", "recovery-2.crewdesk"}));

    EXPECT_TRUE(files.remove(state, "recovery-1.crewdesk"));
    EXPECT_FALSE(files.read(state, "recovery-1.crewdesk"));
    EXPECT_TRUE(files.remove(state, "recovery-1.crewdesk"));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"recovery-2.crewdesk"});
}

TEST(UserFiles, OnlyTheProgramsOwnNamesAreTaken) {
    const Scratch scratch;
    SystemUserFiles files((scratch.path() / "crewdesk").string());
    const char* refused[] = {"",      ".private", "a/b",    "a\\b",       "..",      "X.BSG",
                             "x.bsg", "CAMP.Bsg", "name:x", "with space", "\xC3\xA9"};
    for (const char* name : refused) {
        EXPECT_FALSE(files.write(state, name, Bytes{1})) << name;
        EXPECT_FALSE(files.read(state, name)) << name;
        EXPECT_FALSE(files.remove(state, name)) << name;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "crewdesk"));
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{});
}

// A plain file where a level of the folder should be, or no folder named at all: every
// call answers, none throws, nothing is made.
TEST(UserFiles, AFolderThatCannotBeMadeIsAnsweredNotThrown) {
    const Scratch scratch;
    std::ofstream(scratch.path() / "blocked") << "a file";
    for (const std::string& folder : {(scratch.path() / "blocked" / "crewdesk").string(),
                                      (scratch.path() / "blocked").string(), std::string()}) {
        SystemUserFiles files(folder);
        EXPECT_FALSE(files.write(state, "recovery-1.crewdesk", Bytes{1, 2})) << folder;
        EXPECT_FALSE(files.read(state, "recovery-1.crewdesk")) << folder;
    }
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"blocked"});
}

#ifdef _WIN32

TEST(UserFiles, TheStateFolderIsCrewdeskInLocalAppData) {
    const Scratch scratch;
    const std::string saved = std::getenv("LOCALAPPDATA") ? std::getenv("LOCALAPPDATA") : "";
    ASSERT_TRUE(SetEnvironmentVariableA("LOCALAPPDATA", scratch.path().string().c_str()));
    Win32UserFiles files;
    const bool written = files.write(state, "recovery-1.crewdesk", Bytes{7});
    const bool kept = files.write(history, "history-1.crewdesk", Bytes{8});
    SetEnvironmentVariableA("LOCALAPPDATA", saved.empty() ? nullptr : saved.c_str());
    ASSERT_TRUE(written);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(fs::is_regular_file(scratch.path() / "CREWDESK" / "recovery-1.crewdesk"));
    EXPECT_TRUE(
        fs::is_regular_file(scratch.path() / "CREWDESK" / "history" / "history-1.crewdesk"));
    EXPECT_FALSE(files.read(state, "history-1.crewdesk"));
}

#else

TEST(UserFiles, TheFolderIsTheUsersAloneAndLinksAreNotFollowed) {
    const Scratch scratch;
    const fs::path folder = scratch.path() / "state" / "crewdesk";
    PosixUserFiles files(folder.string());
    ASSERT_TRUE(files.write(state, "recovery-1.crewdesk", Bytes{9}));
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((scratch.path() / "state").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((folder / "recovery-1.crewdesk").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    std::ofstream(scratch.path() / "elsewhere") << "not the program's";
    fs::create_symlink(scratch.path() / "elsewhere", folder / "recovery-2.crewdesk");
    EXPECT_FALSE(files.read(state, "recovery-2.crewdesk"));
    fs::create_directory(folder / "recovery-3.crewdesk");
    EXPECT_FALSE(files.read(state, "recovery-3.crewdesk"));
    EXPECT_FALSE(files.write(state, "recovery-3.crewdesk", Bytes{1}));
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"recovery-1.crewdesk", "recovery-2.crewdesk",
                                        "recovery-3.crewdesk"}));
}

TEST(UserFiles, TheStateFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgStateHome;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/x/state", "/home/p", "/x/state/crewdesk"},
        {"/x/state", nullptr, "/x/state/crewdesk"},
        {nullptr, "/home/p", "/home/p/.local/state/crewdesk"},
        {"", "/home/p", "/home/p/.local/state/crewdesk"},
        {"relative/state", "/home/p",
         "/home/p/.local/state/crewdesk"},  // ignored, as the rules say
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userStateFolder(c.xdgStateHome, c.home), c.folder)
            << (c.xdgStateHome ? c.xdgStateHome : "(none)") << ' ' << (c.home ? c.home : "(none)");
    }
    // Without either, the password entry's home.
    const std::string fallback = userStateFolder(nullptr, nullptr);
    EXPECT_TRUE(fallback.empty() || fallback.ends_with("/.local/state/crewdesk")) << fallback;
}

// The history's folder and the state folder are two: a name in one is not in the other,
// and each is made on its own.
TEST(UserFiles, TheHistoryHasAFolderOfItsOwn) {
    const Scratch scratch;
    const fs::path stateFolder = scratch.path() / "state" / "crewdesk";
    const fs::path historyFolder = scratch.path() / "data" / "crewdesk" / "history";
    PosixUserFiles files(stateFolder.string(), historyFolder.string());
    ASSERT_TRUE(files.write(history, "history-1.crewdesk", Bytes{4, 5}));
    EXPECT_FALSE(fs::exists(stateFolder));
    EXPECT_FALSE(files.read(state, "history-1.crewdesk"));
    ASSERT_TRUE(files.write(state, "history-1.crewdesk", Bytes{6}));
    EXPECT_EQ(files.read(history, "history-1.crewdesk"), (Bytes{4, 5}));
    EXPECT_EQ(files.read(state, "history-1.crewdesk"), Bytes{6});
    struct stat status {};
    ASSERT_EQ(::stat(historyFolder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(files.remove(history, "history-1.crewdesk"));
    EXPECT_EQ(files.read(state, "history-1.crewdesk"), Bytes{6});
    // A layer given no history folder keeps no history.
    PosixUserFiles stateOnly(stateFolder.string());
    EXPECT_FALSE(stateOnly.write(history, "history-2.crewdesk", Bytes{1}));
}

TEST(UserFiles, TheHistoryFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/crewdesk/history"},
        {nullptr, "/home/p", "/home/p/.local/share/crewdesk/history"},
        {"", "/home/p", "/home/p/.local/share/crewdesk/history"},
        {"relative/data", "/home/p", "/home/p/.local/share/crewdesk/history"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userHistoryFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(none)") << ' ' << c.home;
    }
    const std::string fallback = userHistoryFolder(nullptr, nullptr);
    EXPECT_TRUE(fallback.empty() || fallback.ends_with("/.local/share/crewdesk/history"))
        << fallback;
}

#endif

}  // namespace
}  // namespace crewdesk
