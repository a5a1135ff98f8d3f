#pragma once

#include <map>
#include <set>
#include <string>

#include "core/files.h"

namespace crewdesk {

// The files of one directory on Windows, the current one unless another is named, as it
// was when the object was made or bound to it: its full path is taken then, and a handle
// kept open on it that does not let it be renamed or removed meanwhile. Entry names are
// UTF-8 (resolveName gives the listed one, whatever case a typed name has), or code page
// 437 where they are not UTF-8 (as typed), and refused where Windows would not store them
// as written (a reserved device name, a trailing dot...); directories are paths in UTF-8. Links and
// anything but plain files on a disk are refused, never followed.
//
// Every file is opened sharing reading, writing and deletion, so that the save may rename
// open files; the one-editor rule is a byte-range lock (LockFileEx) past any data, which
// moves with the file under every name and goes with its handle. A save is placed by
// ReplaceFileW, which renames the open campaign to the backup name and the new image to
// the campaign's; where a volume cannot (some network shares), the save falls back on a
// second name (hard links, NTFS) or a copy (FAT) and renames. Windows cannot swap two
// names in one step, so exchange says so.
class Win32Files final : public FileSystem {
  public:
    // InternalError when the directory cannot be opened.
    explicit Win32Files(const std::string& directory = ".");
    ~Win32Files() override;
    Win32Files(const Win32Files&) = delete;
    Win32Files& operator=(const Win32Files&) = delete;

    std::string resolveName(const std::string& name) override;
    Entry entry(const std::string& name) override;
    std::optional<LinkTarget> linkTarget(const std::string& name) override;
    void checkWritable(const std::string& name) override;
    bool names(const std::string& name, Handle file) override;
    Handle openExisting(const std::string& name) override;
    Handle createExclusive(const std::string& name) override;
    std::int64_t length(Handle file) override;
    std::size_t read(Handle file, std::int64_t offset, std::span<std::uint8_t> out) override;
    void write(Handle file, std::int64_t offset, std::span<const std::uint8_t> data) override;
    void flush(Handle file) override;
    bool copyAttributes(Handle from, Handle to) override;
    Lock lock(Handle file) override;
    void close(Handle file) noexcept override;
    void remove(const std::string& name) override;
    void renameReplacing(const std::string& from, const std::string& to) override;
    bool linkNoReplace(const std::string& from, const std::string& to) override;
    bool exchange(const std::string& a, const std::string& b) override;
    bool replaceKeepingBackup(const std::string& from, const std::string& to,
                              const std::string& backup) override;
    void flushDirectory() override;
    void bindDirectory(const std::string& directory) override;
    std::string fullPathOf(const std::string& name) const override;
    unsigned long processNumber() const override;

  private:
    using NativeHandle = void*;

    // The full path of an entry of the directory, checked as a Windows name.
    std::wstring pathOf(const std::string& name) const;
    NativeHandle native(Handle file) const;
    Handle adopt(NativeHandle file, unsigned long access, const std::string& name);
    bool replaceReopening(const std::wstring& from, const std::wstring& to,
                          const std::wstring& backup, unsigned long& error);

    std::wstring directoryPath_;  // in the \\?\ form, ending in a separator
    NativeHandle directory_ = nullptr;
    std::map<Handle, NativeHandle> openFiles_;
    std::map<Handle, unsigned long> access_;  // what each handle was opened for
    std::set<Handle> lockedHere_;             // the handles that hold their file's lock
    Handle nextHandle_ = 1;  // never reused, so a stale handle cannot reach a newer file
};

}  // namespace crewdesk
