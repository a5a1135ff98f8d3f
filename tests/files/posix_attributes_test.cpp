// What the POSIX files layer gives a new file besides its bytes: extended attributes, the
// access list and what it means for the permission bits, inode flags. On the real disk of
// the temporary directory; what that disk does not keep is skipped, saying so.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/posix/file_attributes.h"
#include "platform/posix/posix_files.h"
#include "support/temporary_directory.h"

namespace crewdesk {
namespace {

using namespace crewdesk::testing;

constexpr const char* accessListName = "system.posix_acl_access";
constexpr std::uint32_t peer = 64000;
// The id of entries that name nobody: owner, owning group, mask and others.
constexpr std::uint32_t noId = 0xffffffffU;

// The kernel's tags of access list entries.
enum Tag : unsigned {
    owner = 0x01,
    user = 0x02,
    group = 0x04,
    namedGroup = 0x08,
    mask = 0x10,
    other = 0x20
};

struct Entry {
    Tag tag;
    // The usual three bits, read 4, write 2 and execute 1.
    unsigned permission;
    std::uint32_t id = noId;
};

// An access list in the form of its attribute.
std::vector<char> accessList(std::initializer_list<Entry> entries) {
    // The attribute opens with its format's version in four bytes, lowest first. Eight bytes
    // follow for each entry, so a list of five entries has 4 + 40 = 44.
    std::vector<char> list = {2, 0, 0, 0};
    for (const Entry& entry : entries) {
        const std::uint32_t id = entry.id;
        // Two bytes of tag, two of permission and four of id, lowest byte first whatever the
        // machine's own order. The id 64000, 0xFA00, becomes 00 FA 00 00.
        list.insert(list.end(),
                    {static_cast<char>(entry.tag), 0, static_cast<char>(entry.permission), 0,
                     static_cast<char>(id & 0xffU), static_cast<char>((id >> 8U) & 0xffU),
                     static_cast<char>((id >> 16U) & 0xffU), static_cast<char>(id >> 24U)});
    }
    return list;
}

TEST(AccessListBits, WithoutTheListTheBitsGrantNoOneMoreThanTheListDid) {
    struct Case {
        const char* what;
        ExtendedAttributes::List attributes;
        unsigned bits;
        unsigned expected;
    };
    // With a list present the group digit of the mode shows the mask, not the owning group's
    // rights. In the second case 0660 becomes 0640, because the group's 4 within the mask 6 is 4.
    // In the last the group keeps 4 & 2 = 0, and the others' 6 is cut to the named group's 6 & 2 =
    // 2, giving 0602.
    const std::vector<Case> cases = {
        {"no list: the bits are all", {{"user.note", {'x'}}}, 0640, 0640},
        {"a named user who may write: the group bits are its mask",
         {{accessListName,
           accessList({{owner, 6}, {user, 6, peer}, {group, 4}, {mask, 6}, {other, 0}})}},
         0660,
         0640},
        {"a mask narrower than the owning group's entry",
         {{accessListName,
           accessList({{owner, 6}, {user, 4, peer}, {group, 6}, {mask, 4}, {other, 0}})}},
         0640,
         0640},
        {"a named user refused what everyone may: others lose it",
         {{accessListName,
           accessList({{owner, 6}, {user, 0, peer}, {group, 4}, {mask, 4}, {other, 4}})}},
         0644,
         0640},
        {"a named group's share within the mask bounds the others'",
         {{accessListName,
           accessList({{owner, 6}, {group, 4}, {namedGroup, 6, peer}, {mask, 2}, {other, 6}})}},
         0626,
         0602},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtendedAttributes(c.attributes).bitsWithoutAccessList(c.bits), c.expected)
            << c.what;
    }
}

std::vector<std::string> attributeNames(const char* path) {
    // As large as Linux lets a list of names grow, so the size need not be asked for first.
    std::vector<char> list(65536);
    const ssize_t size = ::listxattr(path, list.data(), list.size());
    if (size < 0) {
        return {};
    }
    std::vector<std::string> names;
    // The names lie end to end, each closed by a zero byte, so a step is the name's length plus
    // one.
    for (const char* at = list.data(); at < list.data() + size; at += std::strlen(at) + 1) {
        names.emplace_back(at);
    }
    // The order in which a file system lists names is not fixed; sorting lets two files be
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<char> attributeValue(const char* path, const char* name) {
    std::vector<char> value(65536);
    const ssize_t size = ::getxattr(path, name, value.data(), value.size());
    // A missing attribute and one with an empty value both come back empty. Where the difference
    // matters, a test has to call getxattr itself.
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

class PosixAttributes : public ::testing::Test {
  protected:
    TemporaryDirectory directory;  // first: the file system binds to it
    PosixFiles files;

    static void make(const char* name, mode_t mode) {
        // O_EXCL refuses a name still in use, so a test that makes the same file twice must unlink
        // it in between.
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::write(fd, "campaign", 8), 8);
        ::close(fd);
        // The mode is set afterwards because the umask would take bits from one given to open, but
        // leaves chmod alone.
        ASSERT_EQ(::chmod(name, mode), 0);
    }

    // Sets the attribute; false when the disk keeps none of its kind.
    static bool set(const char* path, const char* name, const std::vector<char>& value) {
        if (::setxattr(path, name, value.data(), value.size(), 0) == 0) {
            return true;
        }
        // Only a disk without support may lead to a skip. Other errors fail the test and do not
        // pass for a missing feature.
        EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << name << ": " << errno;
        return false;
    }

    bool copy(const char* from, const char* to) {
        const FileSystem::Handle source = files.openExisting(from);
        const FileSystem::Handle target = files.openExisting(to);
        // The answer is held until both handles are closed, so that repeated copies leave none
        // open.
        const bool kept = files.copyAttributes(source, target);
        files.close(source);
        files.close(target);
        return kept;
    }
};

TEST_F(PosixAttributes, EveryAttributeAndTheAccessListAreCopiedAndTheNewFilesOwnAreDropped) {
    make("from", 0640);
    make("to", 0600);
    const std::vector<char> list =
        accessList({{owner, 6}, {user, 6, peer}, {group, 4}, {mask, 6}, {other, 0}});
    // The zero byte inside one value and the empty second value show that copying goes by length
    // and not by a terminator. The stale attribute is set on the target alone and has to be gone
    // afterwards.
    if (!set("from", "user.note", {'c', 'r', 'e', 'w', '\0', 'x'}) ||
        !set("from", "user.empty", {}) || !set("to", "user.stale", {'s'}) ||
        !set("from", accessListName, list)) {
        GTEST_SKIP() << "the temporary directory's disk keeps no user attributes or access lists";
    }
    // Only root may give a file away. With another owner on the source, the owner and group checks
    // below prove a change; for other users the two files have the same owner from the start.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown("from", 65534, 65534), 0);
    }
    struct stat source {};
    ASSERT_EQ(::stat("from", &source), 0);
    // Made as 0640, the file shows 0660 once the list with mask 6 is set.
    ASSERT_EQ(source.st_mode & 0777, 0660U) << "the group bits show the list's mask";

    EXPECT_TRUE(copy("from", "to"));

    // Equal lists of names show both that nothing was left out and that the stale attribute was
    // dropped.
    EXPECT_EQ(attributeNames("to"), attributeNames("from"));
    for (const std::string& name : attributeNames("from")) {
        EXPECT_EQ(attributeValue("to", name.c_str()), attributeValue("from", name.c_str())) << name;
    }
    EXPECT_EQ(attributeValue("to", accessListName), list);
    struct stat target {};
    ASSERT_EQ(::stat("to", &target), 0);
    EXPECT_EQ(target.st_mode & 07777, 0660U);
    EXPECT_EQ(target.st_uid, source.st_uid);
    EXPECT_EQ(target.st_gid, source.st_gid);
}

TEST_F(PosixAttributes, TheDirectorysDefaultListGivesTheNewFileNothingTheCampaignLacks) {
    // Made before the directory gets its default list, since a file created afterwards would
    // inherit one and the source must have none.
    make("from", 0600);
    if (!set(".", "system.posix_acl_default",
             accessList({{owner, 6}, {user, 6, peer}, {group, 6}, {mask, 6}, {other, 4}}))) {
        GTEST_SKIP() << "the temporary directory's disk keeps no access lists";
    }
    const FileSystem::Handle made = files.createExclusive("to");
    files.close(made);
    // Confirms the starting point: without an inherited list the copy would have nothing to remove
    // and the test would prove nothing.
    ASSERT_FALSE(attributeValue("to", accessListName).empty()) << "inherited from the directory";

    EXPECT_TRUE(copy("from", "to"));

    EXPECT_TRUE(attributeValue("to", accessListName).empty());
    // Tells absent from empty: asked with size 0, getxattr gives the value's length, and -1 only
    // when it fails.
    EXPECT_EQ(::getxattr("to", accessListName, nullptr, 0), -1);
    struct stat target {};
    ASSERT_EQ(::stat("to", &target), 0);
    EXPECT_EQ(target.st_mode & 07777, 0600U);
}

int flagsOf(const char* name) {
    const int fd = ::open(name, O_RDONLY);
    // Stays -1 when the file cannot be opened or its disk has no such flags, which the caller
    // takes as a reason to skip.
    int flags = -1;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        flags = -1;
    }
    ::close(fd);
    return flags;
}

bool setFlags(const char* name, int flags) {
    // Opening for reading is enough: the right to change flags goes by the file's owner, not by
    // how it was opened.
    const int fd = ::open(name, O_RDONLY);
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

TEST_F(PosixAttributes, ThePlayersInodeFlagsAreCopiedAndTheNewFilesOwnCleared) {
    // Two flags that a file's owner may set without special rights, so the test does not need
    // root.
    constexpr int players = FS_NODUMP_FL | FS_NOATIME_FL;
    struct Case {
        const char* what;
        int source;
        int target;
    };
    // In the middle case one flag has to be added and the other cleared in the same copy, which
    // neither plain adding nor plain clearing would manage.
    const std::vector<Case> cases = {
        {"no dump and no access times", players, 0},
        {"one of them", FS_NOATIME_FL, FS_NODUMP_FL},
        {"none, where the new file got them", 0, players},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make("from", 0644);
        make("to", 0600);
        // The flags the disk gives a new file by itself. The case's flags are added to them, so
        // that setting these does not try to clear what belongs to the file system.
        const int plain = flagsOf("from");
        if (plain < 0 || !setFlags("from", plain | c.source) || !setFlags("to", plain | c.target)) {
            GTEST_SKIP() << "the temporary directory's disk keeps no inode flags";
        }

        EXPECT_TRUE(copy("from", "to"));

        EXPECT_EQ(flagsOf("to") & players, c.source);
        // The line before checks the two flags alone; this one checks that the rest agree as well.
        EXPECT_EQ(flagsOf("to"), flagsOf("from"));
        ::unlink("from");
        ::unlink("to");
    }
}

}  // namespace
}  // namespace crewdesk
