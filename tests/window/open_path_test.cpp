// Paths handed in from outside, written the POSIX way and the Windows way: which
// directory holds the save file, and that the directory joined to the file's name with
// one separator names the same file again.
#include "platform/window/open_path.h"

#include <gtest/gtest.h>

#include <string>

namespace crewdesk {
namespace {

struct PathCase {
    std::string path;
    PathStyle style;
    std::string directory;  // "" when the path is refused
    std::string name = "";
};

TEST(OpenPath, FindsTheDirectoryAndTheNameOfASaveFileInEitherStyle) {
    const PathCase cases[] = {
        {"CAMP1.BSG", PathStyle::posix, ".", "CAMP1"},
        {"/ROOT.BSG", PathStyle::posix, "/", "ROOT"},
        {"b17/x/CAMP1.bsg", PathStyle::posix, "b17/x", "CAMP1"},
        // A backslash is part of a POSIX name: this one is too long for the prompt.
        {"b17\\CAMP1.BSG", PathStyle::posix, ""},
        {"a\\b.BSG", PathStyle::posix, ".", "a\\b"},
        {"CAMP1.BSG", PathStyle::windows, ".", "CAMP1"},
        {"C:\\B17\\CAMP1.BSG", PathStyle::windows, "C:\\B17", "CAMP1"},
        {"C:\\B17\\Games\\camp1.bsg", PathStyle::windows, "C:\\B17\\Games", "camp1"},
        {"C:/B17/CAMP1.BSG", PathStyle::windows, "C:/B17", "CAMP1"},
        {"C:\\B17/sub\\CAMP1.BSG", PathStyle::windows, "C:\\B17/sub", "CAMP1"},
        {"b17\\CAMP1.BSG", PathStyle::windows, "b17", "CAMP1"},
        {"C:\\CAMP1.BSG", PathStyle::windows, "C:\\", "CAMP1"},
        {"d:/CAMP1.BSG", PathStyle::windows, "d:/", "CAMP1"},
        {"\\CAMP1.BSG", PathStyle::windows, "\\", "CAMP1"},
        {"/CAMP1.BSG", PathStyle::windows, "/", "CAMP1"},
        {"C:CAMP1.BSG", PathStyle::windows, "C:.", "CAMP1"},
        {"\\\\server\\share\\CAMP1.BSG", PathStyle::windows, "\\\\server\\share", "CAMP1"},
        // Taken as written, a device path, a share so written: the files layer binds each
        // directory with the separator a root needs.
        {"\\\\?\\C:\\B17\\CAMP1.BSG", PathStyle::windows, "\\\\?\\C:\\B17", "CAMP1"},
        {"\\\\?\\C:\\CAMP1.BSG", PathStyle::windows, "\\\\?\\C:", "CAMP1"},
        {"\\\\.\\C:\\B17\\CAMP1.BSG", PathStyle::windows, "\\\\.\\C:\\B17", "CAMP1"},
        {"\\\\?\\UNC\\server\\share\\CAMP1.BSG", PathStyle::windows, "\\\\?\\UNC\\server\\share",
         "CAMP1"},
        {"..\\b17\\CAMP1.BSG", PathStyle::windows, "..\\b17", "CAMP1"},
        {"Z:\\tmp\\work\\DEMO.BSG", PathStyle::windows, "Z:\\tmp\\work", "DEMO"},
        // A colon elsewhere is no drive; the files layer refuses such a name.
        {"1:CAMP1.BSG", PathStyle::windows, ".", "1:CAMP1"},
        {"C:\\B17\\123456789.BSG", PathStyle::windows, ""},
        {"C:\\B17\\MY CAMP.BSG", PathStyle::windows, ""},
        {"C:\\B17\\.BSG", PathStyle::windows, ""},
        {"C:.BSG", PathStyle::windows, ""},
        {"C:\\B17\\CAMP1.BSG.txt", PathStyle::windows, ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path + (c.style == PathStyle::windows ? " (Windows)" : " (POSIX)"));
        const PathMeaning meaning = interpretPath(c.path, PathKind::file, c.style);
        const std::optional<OpenRequest> drop = openRequestForDrop(c.path, PathKind::file, c.style);
        if (c.directory.empty()) {
            EXPECT_TRUE(std::holds_alternative<PathRefused>(meaning));
            EXPECT_EQ(drop, std::nullopt);
            continue;
        }
        const OpenRequest expected{c.directory, c.name};
        ASSERT_TRUE(std::holds_alternative<OpenRequest>(meaning));
        EXPECT_EQ(std::get<OpenRequest>(meaning), expected);
        EXPECT_EQ(drop, expected);
    }
}

TEST(OpenPath, TheDirectoryJoinedToTheFileNameNamesTheFileAgain) {
    // How a files layer joins: one separator, none after a root or a drive's ".".
    const auto rejoin = [](const OpenRequest& request, PathStyle style) {
        const std::string& directory = request.directory;
        const char last = directory.back();
        const bool endsInSeparator = last == '/' || (style == PathStyle::windows && last == '\\');
        const std::string separator = style == PathStyle::windows ? "\\" : "/";
        return directory + (endsInSeparator ? "" : separator) + request.name + ".BSG";
    };
    const struct {
        std::string path;
        PathStyle style;
        std::string sameFile;  // the path joined, written with the style's separator
    } cases[] = {
        {"/ROOT.BSG", PathStyle::posix, "/ROOT.BSG"},
        {"b17/CAMP1.BSG", PathStyle::posix, "b17/CAMP1.BSG"},
        {"C:\\CAMP1.BSG", PathStyle::windows, "C:\\CAMP1.BSG"},
        {"\\CAMP1.BSG", PathStyle::windows, "\\CAMP1.BSG"},
        {"C:\\B17\\CAMP1.BSG", PathStyle::windows, "C:\\B17\\CAMP1.BSG"},
        // "C:\CAMP1.BSG" would be the root, not the drive's current directory.
        {"C:CAMP1.BSG", PathStyle::windows, "C:.\\CAMP1.BSG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<OpenRequest> request =
            openRequestForDrop(c.path, PathKind::file, c.style);
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(rejoin(*request, c.style), c.sameFile);
    }
}

TEST(OpenPath, ADirectoryIsStartedInAsWrittenInEitherStyle) {
    for (const PathStyle style : {PathStyle::posix, PathStyle::windows}) {
        for (const std::string path : {"C:\\B17", "C:", "\\\\server\\share", "b17\\"}) {
            const PathMeaning meaning = interpretPath(path, PathKind::directory, style);
            ASSERT_TRUE(std::holds_alternative<StartDirectory>(meaning)) << path;
            EXPECT_EQ(std::get<StartDirectory>(meaning).directory, path);
            EXPECT_EQ(openRequestForDrop(path, PathKind::directory, style), std::nullopt) << path;
        }
    }
}

}  // namespace
}  // namespace crewdesk
