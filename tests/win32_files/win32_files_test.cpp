// The Windows files layer on a real directory, run under Wine in the tests: the names
// Windows refuses, names matched ignoring case, the save placed by ReplaceFileW with its
// backup, the one-editor lock through whole saves, and the faults mapped as the program
// expects them. What Wine cannot show (a read-only medium, access lists) is left out.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/headless/headless_platform.h"
#include "platform/win32/files/error_fault.h"
#include "platform/win32/files/full_path.h"
#include "platform/win32/files/whole_file.h"
#include "platform/win32/files/wide_text.h"
#include "platform/win32/files/win32_files.h"
#include "platform/win32/files/windows_name.h"
#include "platform/window/open_path.h"
#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "savefile/load_file.h"
#include "savefile/save.h"
#include "support/player_names.h"
#include "support/program_harness.h"

namespace crewdesk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh directory of its own, removed with what it holds afterwards.
class ScratchDirectory {
  public:
    // The name joins the process number, a counter shared by all objects of the class and the
    // attempt, so neither two test processes running at once nor two directories in one test meet
    // under one name.
    ScratchDirectory() {
        wchar_t base[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathW(MAX_PATH + 1, base);
        if (length == 0) {
            throw std::runtime_error("no temporary directory");
        }
        for (unsigned attempt = 0;; ++attempt) {
            // GetTempPathW ends its path with a backslash, so the name follows directly.
            path_ = utf8FromWide(base) + "crewdesk-test-" + std::to_string(GetCurrentProcessId()) +
                    "-" + std::to_string(counter_++) + "-" + std::to_string(attempt);
            if (CreateDirectoryW(wideFromUtf8(path_).c_str(), nullptr)) {
                break;
            }
            // A name already taken, perhaps left by a process that was killed, is worth another
            // number. Other errors would come back each time, so they end the loop at once, and so
            // does attempt 101.
            if (GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100) {
                throw std::runtime_error("cannot make " + path_);
            }
        }
    }
    // Removed in the \\?\ form, which reaches directories beyond MAX_PATH too.
    ~ScratchDirectory() { removeTree(verbatimPath(wideFromUtf8(path_))); }
    // A copy's destructor would remove the directory while the first object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "\\" + name; }

    // ASSERT_TRUE returns from the function it stands in, here `write` and not the test that
    // called it. After a failed write the test is marked as failed but goes on.
    void write(const std::string& name, const Bytes& bytes) const {
        ASSERT_TRUE(
            writeWholeFile(at(name), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
            << name;
    }
    // A file that cannot be read comes back as no bytes, the same as an empty file, so a
    // comparison with a campaign's bytes fails instead of throwing.
    Bytes read(const std::string& name) const {
        const std::optional<std::string> text = readWholeFile(at(name));
        if (!text) {
            return {};
        }
        return Bytes(text->begin(), text->end());
    }

    // The names in the directory, sorted, as UTF-8.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(wideFromUtf8(at("*")).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return result;
        }
        // FindFirstFileW has already delivered the first entry, so the body runs once before
        // FindNextFileW is asked for more.
        do {
            const std::string name = utf8FromWide(found.cFileName);
            if (name != "." && name != "..") {
                result.push_back(name);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        // The order of the search is the file system's, so the names are sorted here. They sort by
        // bytes, capitals before small letters and ASCII before the rest, and the lists the tests
        // expect must be written in that order.
        std::sort(result.begin(), result.end());
        return result;
    }

  private:
    static void removeTree(const std::wstring& path) {
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") {
                    continue;
                }
                const std::wstring child = path + L"\\" + name;
                // DeleteFileW refuses a file with the read-only attribute, which one of the tests
                // below sets on its campaign and leaves there.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    removeTree(child);
                } else {
                    DeleteFileW(child.c_str());
                }
            } while (FindNextFileW(search, &found));
            // The search is closed before the directory goes, because an open search handle keeps
            // Windows from removing it.
            FindClose(search);
        }
        RemoveDirectoryW(path.c_str());
    }

    static inline unsigned counter_ = 0;
    std::string path_;
};

Bytes demoBytes() {
    const SaveImage image = demoCampaignImage();
    return Bytes(image.begin(), image.end());
}

template <typename Call>
FileFault faultOf(Call call) {
    // Exceptions of other types are not caught here, so they leave the helper and fail the test
    // that called it.
    try {
        call();
    } catch (const ProgramError& error) {
        return error.fault();
    }
    return FileFault::other;  // nothing raised: never the fault a case expects
}

// A device's name is refused in any case of its letters, with an extension, with two, and with a
// space before the dot, because Windows would open the device instead of a file. The others hold
// characters Windows forbids, or end in a dot or space that it would strip.
TEST(WindowsNames, RefusedWhereWindowsWouldNotStoreThemAsWritten) {
    const char* const refused[] = {
        "CON",     "con.BSG",   "CON .BSG", "Con.txt.BSG", "PRN.BSG", "AUX",       "NUL.BSG",
        "COM1",    "com9.BSG",  "LPT1.BSG", "lpt9",        "CONIN$",  "conout$.x", "COM\xFD.BSG",
        "A:B.BSG", "A*.BSG",    "A?.BSG",   "A\".BSG",     "A<B.BSG", "A>B.BSG",   "A|B.BSG",
        "A\x01",   "A\x1F.BSG", "NAME.",    "NAME ",       "",
    };
    for (const char* name : refused) {
        EXPECT_FALSE(windowsNameProblem(name).empty()) << "'" << name << "'";
    }
    // Near misses that must stay usable: COM10 and COM0 are outside the ports 1 to 9, NULL and
    // CONSOLE merely start like a device's name, and ACON merely ends like one. The braces matter
    // because a save's backup has one in its name.
    const char* const taken[] = {
        "CAMP1.BSG", "CONSOLE.BSG", "COM10.BSG",     "COM0.BSG",  "LPT.BSG", "NULL.BSG", "ACON.BSG",
        "CON_1.BSG", "A B.BSG",     "\x90T\xE9.BSG", "CAMP}.BSG", ".BSG",    "CAMP{.BSG"};
    for (const char* name : taken) {
        EXPECT_TRUE(windowsNameProblem(name).empty()) << "'" << name << "'";
    }
}

TEST(WindowsNames, TheLayerRefusesThemAndTouchesNothing) {
    ScratchDirectory directory;
    Win32Files files(directory.path());
    for (const std::string name : {"CON.BSG", "con", "NUL.BSG", "COM1.BSG", "LPT2", "A:B.BSG",
                                   "A*.BSG", "NAME.", "A/B.BSG", "A\\B.BSG"}) {
        // Each of the three calls takes a name of its own accord, so each has to refuse it. The
        // two names with a slash or backslash would lead into another directory, and "A:B.BSG"
        // would name a stream inside a file A on NTFS.
        EXPECT_EQ(faultOf([&] { files.resolveName(name); }), FileFault::nameRefused) << name;
        EXPECT_EQ(faultOf([&] { files.openExisting(name); }), FileFault::nameRefused) << name;
        EXPECT_EQ(faultOf([&] { files.createExclusive(name); }), FileFault::nameRefused) << name;
        EXPECT_THROW(files.openExisting(name), FileOpenError) << name;
    }
    // An empty listing shows that createExclusive refused before it made anything, not after.
    EXPECT_TRUE(directory.names().empty());
}

TEST(WideText, ConvertsEveryFormBothWays) {
    // U+00E9, U+20AC, U+1F600 (a surrogate pair).
    const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::wstring wide = wideFromUtf8(utf8);
    // The emoji is written as its two UTF-16 units, since wchar_t has 16 bits on Windows.
    EXPECT_EQ(wide, std::wstring(L"caf\u00E9 \u20AC \xD83D\xDE00"));
    EXPECT_EQ(utf8FromWide(wide), utf8);
    // A broken sequence and a lone surrogate become U+FFFD, never another name.
    EXPECT_EQ(wideFromUtf8("a\xC3"), std::wstring(L"a\uFFFD"));
    // Both literals are split before the "b" because b is a hexadecimal digit: written together,
    // the compiler would read it as part of the \x escape.
    EXPECT_EQ(utf8FromWide(std::wstring(L"a\xD800") + L"b"),
              "a\xEF\xBF\xBD"
              "b");

    // Code page 437: 0x90 is E with acute, 0x82 e with acute, 0xFD superscript two.
    EXPECT_EQ(wideFromCp437("\x90T\x82"), std::wstring(L"\u00C9T\u00E9"));
    EXPECT_EQ(cp437FromWide(L"\u00C9T\u00E9"), std::optional<std::string>("\x90T\x82"));
    EXPECT_EQ(cp437FromWide(L"\u20AC"), std::nullopt);  // the euro sign has no code there
    EXPECT_EQ(cp437FromWide(L"A\tB"), std::nullopt);    // nor do control codes in names
}

TEST(Win32Files, NamesMatchIgnoringCaseTheExactOneFirst) {
    ScratchDirectory directory;
    directory.write("Camp1.BSG", demoBytes());
    directory.write("\xC3\x89T\xC3\xA9.BSG", demoBytes());  // "ÉTé.BSG" on disk, in UTF-16
    Win32Files files(directory.path());
    // One listed file answers to three spellings, and each time the listed name comes back, not
    // the typed one.
    EXPECT_EQ(files.resolveName("Camp1.BSG"), "Camp1.BSG");
    EXPECT_EQ(files.resolveName("CAMP1.BSG"), "Camp1.BSG");
    EXPECT_EQ(files.resolveName("camp1.bsg"), "Camp1.BSG");
    EXPECT_EQ(files.resolveName("CAMP2.BSG"), "CAMP2.BSG");  // nothing matches: as typed
    // Typed names are code page 437, listed ones UTF-8: the file written in UTF-16 is found
    // under its listed name in any case of its letters, and read.
    EXPECT_EQ(files.resolveName("\x90T\x82.BSG"), "\xC3\x89T\xC3\xA9.BSG");
    // The accented letters are in the opposite case to the listing, so a comparison that folds
    // only A to Z would miss the file.
    EXPECT_EQ(files.resolveName("\x82t\x90.bsg"), "\xC3\x89T\xC3\xA9.BSG");
    // A name that matches nothing keeps its code page 437 bytes and is not turned into UTF-8.
    EXPECT_EQ(files.resolveName("\x90T\x82X.BSG"), "\x90T\x82X.BSG");  // as typed
    // Opening is given the typed bytes without resolveName first, so it must find the listed name
    // itself.
    const FileSystem::Handle handle = files.openExisting("\x90T\x82.BSG");
    EXPECT_EQ(files.length(handle), static_cast<std::int64_t>(saveImageSize));
    files.close(handle);
}

// The players' names as Windows keeps them, typed in another case, named on the command
// line or dropped: the save keeps the listed names, the campaign's and its backup's (the
// same table as the in-memory directory's and the POSIX files layer's).
TEST(Win32Files, EveryWayInFindsThePlayersNamesAndTheSaveKeepsTheListedOnes) {
    const Bytes campaign = demoBytes();
    for (const testing::PlayerName& name : testing::playerNames()) {
        for (const testing::WayIn way : testing::waysIn) {
            SCOPED_TRACE(std::string(name.what) + ", " + testing::describe(way));
            ScratchDirectory directory;
            directory.write(name.listed, campaign);
            {
                Win32Files files(directory.path());
                testing::ProgramHarness program{files};
                testing::openEditAndSave(program, way, directory.path(), name);
                EXPECT_EQ(program.ctx.loaded.diskName, name.listed);
                // A message line of 25 blanks means that neither the opening nor the save left a
                // message standing.
                EXPECT_EQ(program.messageLine(), std::string(25, ' '));
                EXPECT_EQ(program.platform.titles().back(), "CREWDESK - " + name.listed);
                // The campaign is released while `files` still exists. The block then ends before
                // the directory is looked at, so the listing and the bytes are those left after
                // the program has let go.
                releaseCampaign(files, program.ctx.loaded);
            }
            std::vector<std::string> expected{name.listed, name.backup};
            std::sort(expected.begin(), expected.end());
            std::vector<std::string> names = directory.names();
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, expected);
            // The backup holds the bytes from before the edit, so the old campaign was kept and
            // not the new one written twice.
            EXPECT_EQ(directory.read(name.backup), campaign);
        }
    }
}

TEST(Win32Files, FaultsAreTheOnesTheProgramActsOn) {
    ScratchDirectory directory;
    directory.write("CAMP1.BSG", demoBytes());
    // A directory with a campaign's name, to tell "there is something" from "there is a file that
    // can be opened".
    ASSERT_TRUE(CreateDirectoryW(wideFromUtf8(directory.at("DIR.BSG")).c_str(), nullptr));
    Win32Files files(directory.path());

    EXPECT_EQ(files.entry("CAMP1.BSG"), FileSystem::Entry::plainFile);
    EXPECT_EQ(files.entry("DIR.BSG"), FileSystem::Entry::other);
    EXPECT_EQ(files.entry("NONE.BSG"), FileSystem::Entry::missing);

    EXPECT_THROW(files.openExisting("NONE.BSG"), FileOpenError);
    EXPECT_EQ(faultOf([&] { files.openExisting("NONE.BSG"); }), FileFault::notFound);
    EXPECT_EQ(faultOf([&] { files.openExisting("DIR.BSG"); }), FileFault::notPlainFile);
    EXPECT_THROW(files.createExclusive("CAMP1.BSG"), FileOpenError);
    EXPECT_EQ(faultOf([&] { files.createExclusive("CAMP1.BSG"); }), FileFault::exists);
    // For making a file it is enough that the name is taken, so a directory gives `exists` here,
    // although opening the same name gives `notPlainFile`.
    EXPECT_EQ(faultOf([&] { files.createExclusive("DIR.BSG"); }), FileFault::exists);
    EXPECT_EQ(faultOf([&] { files.remove("NONE.BSG"); }), FileFault::notFound);
    EXPECT_EQ(faultOf([&] { files.renameReplacing("NONE.BSG", "X.BSG"); }), FileFault::notFound);
    EXPECT_EQ(faultOf([&] { files.renameReplacing("CAMP1.BSG", "DIR.BSG"); }),
              FileFault::notPlainFile);
    std::uint8_t byte = 0;
    // No handle 99 was given out, so the layer must answer with a fault of its own before it
    // reaches Windows.
    EXPECT_EQ(faultOf([&] { files.read(99, 0, {&byte, 1}); }), FileFault::notOpen);

    // A handle opened for reading cannot write; the file stays as it was.
    const FileSystem::Handle reading = files.openExisting("CAMP1.BSG");
    const std::uint8_t zero = 0;
    // The write is tried twice, first for the exception's type and then for its fault. Neither may
    // change the file, which the comparison after closing checks.
    EXPECT_THROW(files.write(reading, 0, {&zero, 1}), InternalError);
    EXPECT_EQ(faultOf([&] { files.write(reading, 0, {&zero, 1}); }), FileFault::noPermission);
    files.close(reading);
    EXPECT_EQ(directory.read("CAMP1.BSG"), demoBytes());
    // A closed handle must be refused like one that was not given out.
    EXPECT_EQ(faultOf([&] { files.length(reading); }), FileFault::notOpen);

    // The read-only attribute is a permission the save must respect.
    ASSERT_TRUE(SetFileAttributesW(wideFromUtf8(directory.at("CAMP1.BSG")).c_str(),
                                   FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(faultOf([&] { files.checkWritable("CAMP1.BSG"); }), FileFault::noPermission);
    // A name with no file behind it passes, since there is no attribute to respect: a missing file
    // is not a forbidden one.
    EXPECT_NO_THROW(files.checkWritable("NONE.BSG"));

    // Reading, writing and lengths at offsets, short only at the end.
    const FileSystem::Handle made = files.createExclusive("NEW.BSG");
    const Bytes data = {1, 2, 3, 4, 5};
    // Writing 5 bytes at offset 3 of an empty file gives a length of 8, with the gap of 3 bytes in
    // front read back as zeros.
    files.write(made, 3, data);
    EXPECT_EQ(files.length(made), 8);
    // The buffer starts as 0xFF so that the zero expected in front can come from the file alone.
    // Ten bytes are asked for from offset 2 of 8, so 6 arrive: the last zero of the gap and then 1
    // to 5.
    std::vector<std::uint8_t> back(10, 0xFF);
    EXPECT_EQ(files.read(made, 2, back), 6u);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 6), (Bytes{0, 1, 2, 3, 4, 5}));
    files.flush(made);
    files.close(made);
}

TEST(Win32Files, ErrorCodesMapToTheirFaults) {
    // Several codes share a fault where the program would act alike, such as a sharing violation
    // and a lock violation, both `inUse`. The last row is a code without a fault of its own, which
    // must fall to `other`.
    const struct {
        DWORD error;
        FileFault fault;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, FileFault::notFound},
        {ERROR_PATH_NOT_FOUND, FileFault::notFound},
        {ERROR_FILE_EXISTS, FileFault::exists},
        {ERROR_ALREADY_EXISTS, FileFault::exists},
        {ERROR_INVALID_NAME, FileFault::nameRefused},
        {ERROR_DISK_FULL, FileFault::noSpace},
        {ERROR_HANDLE_DISK_FULL, FileFault::noSpace},
        {ERROR_WRITE_PROTECT, FileFault::readOnlyMedium},
        {ERROR_ACCESS_DENIED, FileFault::noPermission},
        {ERROR_SHARING_VIOLATION, FileFault::inUse},
        {ERROR_LOCK_VIOLATION, FileFault::inUse},
        {ERROR_USER_MAPPED_FILE, FileFault::inUse},
        {ERROR_DELETE_PENDING, FileFault::inUse},
        {ERROR_FILE_CHECKED_OUT, FileFault::inUse},
        {ERROR_DRIVE_LOCKED, FileFault::inUse},
        {ERROR_BUSY, FileFault::inUse},
        {ERROR_CRC, FileFault::ioError},
        {ERROR_NOT_SUPPORTED, FileFault::unsupported},
        {ERROR_NOT_SAME_DEVICE, FileFault::unsupported},
        {ERROR_INVALID_HANDLE, FileFault::notOpen},
        {ERROR_DIRECTORY, FileFault::notPlainFile},
        {ERROR_OUTOFMEMORY, FileFault::other},
    };
    // The code is printed on failure, since the line number is the same for every row.
    for (const auto& c : cases) {
        EXPECT_EQ(faultOfWindowsError(c.error), c.fault) << c.error;
    }
}

// A campaign loaded as the program loads it: opened, locked, read.
struct Editor {
    explicit Editor(const std::string& directory) : files(directory) {}
    OpenOutcome open(const std::string& typed) {
        return openAndReadSaveGame(files, typed, game, loaded);
    }
    SaveResult save() { return saveSaveGame(files, platform, game, loaded).result; }
    // The destructor's body runs before the members go, so `files` is still there to close the
    // handle. It also runs after an open that was refused, and a second time for an editor
    // released by hand in a test, so releaseCampaign has to accept both.
    ~Editor() { releaseCampaign(files, loaded); }

    Win32Files files;
    HeadlessPlatform platform;
    SaveGame game;
    LoadedFile loaded;
};

TEST(Win32Files, SavesKeepTheOldCampaignUnderTheBackupName) {
    ScratchDirectory directory;
    directory.write("camp1.bsg", demoBytes());
    Editor editor(directory.path());
    // The name is typed in capitals and without its extension, and must still find the
    // small-letter file.
    ASSERT_EQ(editor.open("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(editor.loaded.diskName, "camp1.bsg");

    editor.game.plane.planesShotDown = 7;
    ASSERT_EQ(editor.save(), SaveResult::saved);
    const Bytes first = directory.read("camp1.bsg");
    EXPECT_NE(first, demoBytes());
    // The backup's name is the campaign's with the last character before the dot replaced by "}",
    // in the letters of the listed name: camp1.bsg gives camp}.bsg.
    EXPECT_EQ(directory.read("camp}.bsg"), demoBytes());
    // The exact listing also shows that no temporary file of the save is left behind.
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"camp1.bsg", "camp}.bsg"}));
    // The handle the editor keeps is the new image's, under the campaign's name.
    EXPECT_TRUE(editor.files.names("camp1.bsg", editor.loaded.handle));

    editor.game.plane.planesShotDown = 9;
    ASSERT_EQ(editor.save(), SaveResult::saved);
    // The second save moves the backup on to the first save's bytes, so one older campaign is kept
    // and the demo's bytes are gone.
    EXPECT_EQ(directory.read("camp}.bsg"), first);
    EXPECT_NE(directory.read("camp1.bsg"), first);
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"camp1.bsg", "camp}.bsg"}));
    const Bytes saved = directory.read("camp1.bsg");
    // The span below has a fixed length and does not check the vector's, so a shorter file must
    // end the test here.
    ASSERT_EQ(saved.size(), saveImageSize);
    EXPECT_EQ(
        decodeSaveGame(std::span<const std::uint8_t, saveImageSize>(saved.data(), saveImageSize))
            .plane.planesShotDown,
        9);
}

TEST(Win32Files, ABackupListedInAnotherCaseKeepsItsName) {
    ScratchDirectory directory;
    directory.write("NI\xC3\x91O.BSG", demoBytes());
    // One byte that no campaign consists of, so that it shows when the save replaces the old
    // backup.
    directory.write("ni\xC3\xB1}.bsg", Bytes{7});
    Editor editor(directory.path());
    // 0xA4 is the small n with tilde in code page 437, while the listing has the capital, so the
    // match crosses both encoding and case.
    ASSERT_EQ(editor.open("Ni\xA4O"), OpenOutcome::loaded);
    EXPECT_EQ(editor.loaded.diskName, "NI\xC3\x91O.BSG");
    editor.game.plane.planesShotDown = 7;
    ASSERT_EQ(editor.save(), SaveResult::saved);
    std::vector<std::string> names = directory.names();
    std::sort(names.begin(), names.end());
    // Still two names: the backup went over the existing small-letter file and did not appear
    // beside it in the campaign's capitals.
    EXPECT_EQ(names, (std::vector<std::string>{"NI\xC3\x91O.BSG", "ni\xC3\xB1}.bsg"}));
    EXPECT_EQ(directory.read("ni\xC3\xB1}.bsg"), demoBytes());
}

TEST(Win32Files, OneEditorPerCampaignThroughEverySave) {
    ScratchDirectory directory;
    directory.write("CAMP1.BSG", demoBytes());
    Editor first(directory.path());
    ASSERT_EQ(first.open("CAMP1"), OpenOutcome::loaded);
    {
        // A second editor with its own Win32Files, but in the same process: the lock must keep
        // handles apart, not just processes.
        Editor second(directory.path());
        EXPECT_EQ(second.open("CAMP1"), OpenOutcome::inUse);
        // The lock keeps no one from reading the campaign's bytes.
        Win32Files reader(directory.path());
        const FileSystem::Handle handle = reader.openExisting("CAMP1.BSG");
        Bytes bytes(saveImageSize);
        EXPECT_EQ(reader.read(handle, 0, bytes), saveImageSize);
        EXPECT_EQ(bytes, demoBytes());
        // The reader's handle is closed before the save, so that the save's replacing of the file
        // does not depend on how that handle was shared.
        reader.close(handle);
    }
    // The lock moves with the campaign into the new image; the backup is free.
    first.game.plane.planesShotDown = 3;
    ASSERT_EQ(first.save(), SaveResult::saved);
    {
        Editor second(directory.path());
        EXPECT_EQ(second.open("CAMP1"), OpenOutcome::inUse);
        // The old file now has the backup's name. Had its lock stayed on, this open would answer
        // `inUse`.
        Editor backup(directory.path());
        EXPECT_EQ(backup.open("CAMP}"), OpenOutcome::loaded);
    }
    // Released by hand while `first` still lives, so that the next open succeeds because of the
    // release and not because an object has ended. It then reads the 3 that was saved.
    releaseCampaign(first.files, first.loaded);
    Editor later(directory.path());
    EXPECT_EQ(later.open("CAMP1"), OpenOutcome::loaded);
    EXPECT_EQ(later.game.plane.planesShotDown, 3);
}

TEST(Win32Files, LocksAreHeldPerHandleAndGoWithIt) {
    ScratchDirectory directory;
    directory.write("CAMP1.BSG", demoBytes());
    Win32Files files(directory.path());
    // Two handles to one file from the same layer, so a lock counted per file name or per process
    // would wrongly give it to both.
    const FileSystem::Handle one = files.openExisting("CAMP1.BSG");
    const FileSystem::Handle two = files.openExisting("CAMP1.BSG");
    EXPECT_EQ(files.lock(one), FileSystem::Lock::taken);
    EXPECT_EQ(files.lock(one), FileSystem::Lock::taken);  // again: it holds it
    EXPECT_EQ(files.lock(two), FileSystem::Lock::heldElsewhere);
    // Closing without unlocking first is enough to give the lock up, and the other handle can then
    // take it.
    files.close(one);
    EXPECT_EQ(files.lock(two), FileSystem::Lock::taken);
    files.close(two);
}

TEST(Win32Files, RenamesLinksAndIdentities) {
    ScratchDirectory directory;
    directory.write("A.BSG", Bytes{1});
    directory.write("B.BSG", Bytes{2});
    Win32Files files(directory.path());
    EXPECT_FALSE(files.exchange("A.BSG", "B.BSG"));  // Windows has no swap of two names
    // A second name of the same file; a rename of one over the other changes nothing.
    if (files.linkNoReplace("A.BSG", "L.BSG")) {
        // `names` asks whether a name leads to the file that is open, not whether the texts agree,
        // so the second name must answer for a handle opened under the first.
        const FileSystem::Handle a = files.openExisting("A.BSG");
        EXPECT_TRUE(files.names("L.BSG", a));
        files.close(a);
        EXPECT_EQ(faultOf([&] { files.linkNoReplace("A.BSG", "B.BSG"); }), FileFault::exists);
        // Both names lead to the same file, so nothing is moved and both stay in the listing.
        files.renameReplacing("A.BSG", "L.BSG");
        EXPECT_EQ(directory.names(), (std::vector<std::string>{"A.BSG", "B.BSG", "L.BSG"}));
        // Takes the second name away again, so that both branches go on with A.BSG and B.BSG
        // alone, as the listings below expect.
        files.remove("L.BSG");
    } else {
        std::cout << "this file system has no hard links: a second name is not tried\n";
    }
    // An open file goes with its new name; it is no longer the old one's.
    const FileSystem::Handle a = files.openExisting("A.BSG");
    EXPECT_TRUE(files.names("A.BSG", a));
    EXPECT_FALSE(files.names("B.BSG", a));
    EXPECT_FALSE(files.names("NONE.BSG", a));
    // The file is renamed while `a` is open, which Windows allows only if the handle was opened
    // with deletion shared. A save relies on the same thing when it moves a campaign that the
    // editor holds.
    files.renameReplacing("A.BSG", "C.BSG");
    EXPECT_TRUE(files.names("C.BSG", a));
    EXPECT_FALSE(files.names("A.BSG", a));
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"B.BSG", "C.BSG"}));
    files.close(a);
    files.renameReplacing("C.BSG", "B.BSG");
    // The byte 1 came from A.BSG by way of C.BSG, and B.BSG's own 2 is gone.
    EXPECT_EQ(directory.read("B.BSG"), Bytes{1});
    EXPECT_EQ(directory.names(), (std::vector<std::string>{"B.BSG"}));
}

TEST(Win32Files, DirectoriesAreBoundByFullPathInUtf8) {
    ScratchDirectory directory;
    const std::string inner = directory.at("Kampagne \xC3\x9C");  // "Kampagne Ü"
    ASSERT_TRUE(CreateDirectoryW(wideFromUtf8(inner).c_str(), nullptr));
    ASSERT_TRUE(writeWholeFile(inner + "\\DEMO.BSG", "x"));
    // Bound first to the outer directory, where DEMO.BSG is missing, so that finding it later
    // proves the binding has moved.
    Win32Files files(directory.path());
    EXPECT_EQ(files.entry("DEMO.BSG"), FileSystem::Entry::missing);
    // The closing backslash must be accepted, not doubled into a path that fails.
    files.bindDirectory(inner + "\\");
    EXPECT_EQ(files.entry("DEMO.BSG"), FileSystem::Entry::plainFile);
    // A directory that is not there leaves the one bound so far.
    EXPECT_THROW(files.bindDirectory(directory.at("NONE")), FileOpenError);
    EXPECT_EQ(files.entry("DEMO.BSG"), FileSystem::Entry::plainFile);
    // A path that exists but is a file cannot be bound either.
    EXPECT_THROW(files.bindDirectory(inner + "\\DEMO.BSG"), FileOpenError);
    EXPECT_EQ(pathKind(inner), PathKind::directory);
    EXPECT_EQ(pathKind(inner + "\\DEMO.BSG"), PathKind::file);
    EXPECT_EQ(pathKind(inner + "\\NONE.BSG"), PathKind::missing);
    // Bound by the path taken then: a later change of the current directory moves nothing.
    wchar_t previous[MAX_PATH + 1] = {};
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH + 1, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(wideFromUtf8(directory.path()).c_str()));
    EXPECT_EQ(files.entry("DEMO.BSG"), FileSystem::Entry::plainFile);
    // Given back before the scratch directory is removed, since Windows does not remove a
    // directory that is a process's current one.
    SetCurrentDirectoryW(previous);
}

// The process's current directory for a while, the one before it given back afterwards.
class CurrentDirectory {
  public:
    explicit CurrentDirectory(const std::string& path) {
        // Asked with no buffer, the call answers the size with the closing null; with a buffer,
        // the length without it. For C:\tmp that is 7 and then 6, so the second resize cuts the
        // null off.
        const DWORD length = GetCurrentDirectoryW(0, nullptr);
        previous_.resize(length);
        previous_.resize(GetCurrentDirectoryW(length, previous_.data()));
        if (!SetCurrentDirectoryW(wideFromUtf8(path).c_str())) {
            // Thrown from the constructor, so the destructor does not run; nothing has changed by
            // then and nothing needs giving back.
            throw std::runtime_error("cannot work in " + path);
        }
    }
    ~CurrentDirectory() { SetCurrentDirectoryW(previous_.c_str()); }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

  private:
    std::wstring previous_;
};

// A campaign named by a path in each form a player may give on the command line or drop:
// its directory is bound and the campaign opens, is edited and saved there with its
// backup, from a program started in another directory. The directory is full (F: C:\...\b17)
// or beyond MAX_PATH; shares are the script tests' (tests/win32_window/window_paths.sh),
// which can give Wine one.
TEST(Win32Files, EveryFormOfAPathOpensTheCampaignItNamesAndSavesItThere) {
    ScratchDirectory scratch;
    const std::string started = scratch.at("elsewhere");
    ASSERT_TRUE(CreateDirectoryW(wideFromUtf8(started).c_str(), nullptr));
    std::string deep = scratch.at("b17");
    ASSERT_TRUE(CreateDirectoryW(wideFromUtf8(deep).c_str(), nullptr));
    // Copied before `deep` grows, since the short cases and the relative long path both need the
    // directory's own path.
    const std::string full = deep;
    // Beyond MAX_PATH: each level made in the \\?\ form, which any system takes.
    for (int level = 0; level < 6; ++level) {
        // Each level adds 51 characters, a backslash and 50 letters, so six add 306 and pass
        // MAX_PATH (260) however short the start is.
        deep += "\\" + std::string(50, static_cast<char>('a' + level));
        ASSERT_TRUE(CreateDirectoryW(verbatimPath(wideFromUtf8(deep)).c_str(), nullptr));
    }
    // The 10 characters are those of \CAMP1.BSG.
    ASSERT_GT(deep.size() + 10, std::size_t{MAX_PATH});
    // The forms that begin with a drive, or leave it out, cut the path after two characters, which
    // is right only for a path such as C:\tmp\b17.
    ASSERT_EQ(full[1], ':') << "the scratch directory is on no drive: " << full;
    const std::string drive = full.substr(0, 2);
    const std::string slashed = [&] {
        std::string text = full;
        std::replace(text.begin(), text.end(), '\\', '/');
        return text;
    }();
    // With `full` as C:\tmp\b17, the drive's form is C:CAMP1.BSG, which Windows reads from that
    // drive's current directory, so this case works in `full`. The root's form is
    // \tmp\b17\CAMP1.BSG. The long relative form is "." and the part of `deep` after `full`, which
    // starts with a backslash.
    const struct {
        const char* what;
        std::string workIn;  // the program's current directory
        std::string path;
        std::string directory;  // the campaign's
    } cases[] = {
        {"full", started, full + "\\CAMP1.BSG", full},
        {"with slashes", started, slashed + "/CAMP1.BSG", full},
        {"taken as written (\\\\?\\)", started, "\\\\?\\" + full + "\\CAMP1.BSG", full},
        {"a device path (\\\\.\\)", started, "\\\\.\\" + full + "\\CAMP1.BSG", full},
        {"relative", started, "..\\b17\\CAMP1.BSG", full},
        {"relative, with dots inside", started, "..\\elsewhere\\..\\b17\\.\\CAMP1.BSG", full},
        {"on the drive's current directory", full, drive + "CAMP1.BSG", full},
        {"from the current drive's root", started, full.substr(2) + "\\CAMP1.BSG", full},
        {"beyond MAX_PATH", started, deep + "\\CAMP1.BSG", deep},
        {"beyond MAX_PATH, taken as written", started, "\\\\?\\" + deep + "\\CAMP1.BSG", deep},
        {"beyond MAX_PATH, relative", full, "." + deep.substr(full.size()) + "\\CAMP1.BSG", deep},
    };
    const Bytes campaign = demoBytes();
    for (const auto& c : cases) {
        for (const testing::WayIn way : {testing::WayIn::commandLine, testing::WayIn::drop}) {
            SCOPED_TRACE(std::string(c.what) + ", " + testing::describe(way) + ": " + c.path);
            // Written anew for each run, because the run before saved its edit over the campaign.
            ASSERT_TRUE(
                writeWholeFile(c.directory + "\\CAMP1.BSG",
                               {reinterpret_cast<const char*>(campaign.data()), campaign.size()}));
            {
                // Set before the path is looked at, since a relative path means something only
                // from here, and given back at the end of the block, before the results are read.
                const CurrentDirectory current(c.workIn);
                const PathKind kind = pathKind(c.path);
                EXPECT_EQ(kind, PathKind::file);
                const PathMeaning meaning = interpretPath(c.path, kind);
                const OpenRequest* request = std::get_if<OpenRequest>(&meaning);
                ASSERT_NE(request, nullptr);
                EXPECT_EQ(request->name, "CAMP1");
                // The layer starts in the program's current directory. In most cases the campaign
                // is elsewhere, so opening it has to bind the campaign's directory first.
                Win32Files files(".");
                testing::ProgramHarness program{files};
                if (way == testing::WayIn::commandLine) {
                    program.ctx.shell.openRequest = *request;
                } else {
                    // The space is queued ahead of the drop, so that the drop is not the first
                    // thing the program meets; on the command line the request is there before the
                    // run starts.
                    program.platform.addKeys(parseKeyScript(" "));
                    program.platform.addDrop(*request);
                }
                // The "+" makes the edit and F10 saves it. Without the edit the saved bytes could
                // equal the old ones and the comparison below would prove nothing.
                program.run(" {Right}+{F10}");
                ASSERT_FALSE(program.platform.titles().empty());
                EXPECT_EQ(program.platform.titles().back(), "CREWDESK - CAMP1.BSG");
                EXPECT_EQ(program.messageLine(), std::string(25, ' '));
                ASSERT_EQ(program.platform.savedFiles().size(), 1u);
                releaseCampaign(files, program.ctx.loaded);
            }
            const std::optional<std::string> backup = readWholeFile(c.directory + "\\CAMP}.BSG");
            EXPECT_EQ(backup, std::string(campaign.begin(), campaign.end()));
            const std::optional<std::string> saved = readWholeFile(c.directory + "\\CAMP1.BSG");
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->size(), campaign.size());
            EXPECT_NE(*saved, std::string(campaign.begin(), campaign.end()));
            // A save that went by the starting directory instead of the campaign's would have left
            // its backup here.
            EXPECT_EQ(pathKind(started + "\\CAMP}.BSG"), PathKind::missing);
            DeleteFileW(verbatimPath(wideFromUtf8(c.directory + "\\CAMP}.BSG")).c_str());
        }
    }
}

}  // namespace
}  // namespace crewdesk
