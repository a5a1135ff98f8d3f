#include "platform/posix/file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Emscripten has neither extended attributes nor inode flags, nor has any system but Linux
// these calls: elsewhere a file has nothing more to copy.
#if defined(__linux__)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/xattr.h>
#endif

namespace crewdesk {

namespace {

constexpr std::string_view accessListName = "system.posix_acl_access";

// The kernel's form of an access list in its attribute: a little-endian version (2), then
// entries of a tag, a permission and an id (16, 16 and 32 bits).
constexpr std::uint32_t accessListVersion = 2;
constexpr std::size_t accessListHeader = 4;
constexpr std::size_t accessListEntry = 8;
constexpr unsigned tagNamedUser = 0x02;
constexpr unsigned tagOwningGroup = 0x04;
constexpr unsigned tagNamedGroup = 0x08;
constexpr unsigned tagMask = 0x10;

unsigned littleEndian16(const char* bytes) {
    return static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8U);
}

std::uint32_t littleEndian32(const char* bytes) {
    return littleEndian16(bytes) | (static_cast<std::uint32_t>(littleEndian16(bytes + 2)) << 16U);
}

bool isAccessList(const std::vector<char>& value) {
    return value.size() >= accessListHeader &&
           (value.size() - accessListHeader) % accessListEntry == 0 &&
           littleEndian32(value.data()) == accessListVersion;
}

#if defined(__linux__)
// Calls `get` (a size-query-then-fill call of the xattr family) until the buffer holds the
// whole answer, as the answer may grow in between. False, with errno set, when it fails.
template <typename Get>
bool readGrowing(std::vector<char>& out, Get get) {
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) {
            return false;
        }
        out.resize(static_cast<std::size_t>(size));
        if (size == 0) {
            return true;
        }
        const ssize_t filled = get(out.data(), out.size());
        if (filled >= 0) {
            out.resize(static_cast<std::size_t>(filled));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// The names of the file's attributes; false with errno set when they cannot be listed.
bool attributeNames(int fd, std::vector<std::string>& names) {
    std::vector<char> list;
    if (!readGrowing(list, [fd](char* buffer, std::size_t size) {
            return ::flistxattr(fd, buffer, size);
        })) {
        return false;
    }
    names.clear();
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end =
            std::find(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), '\0') -
            list.begin();
        if (end > at) {
            names.emplace_back(list.data() + at, end - at);
        }
        at = end + 1;
    }
    return true;
}

bool attributeValue(int fd, const std::string& name, std::vector<char>& value) {
    return readGrowing(value, [fd, &name](char* buffer, std::size_t size) {
        return ::fgetxattr(fd, name.c_str(), buffer, size);
    });
}

// What the system answers where the file system keeps no extended attributes.
bool noAttributesHere(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// What FS_IOC_GETFLAGS answers where the file system keeps no inode flags.
bool noFlagsHere(int error) {
    return error == ENOTTY || error == EINVAL || noAttributesHere(error);
}

// The access list with its owner's and owning group's entries narrowed to the limits.
std::vector<char> narrowed(std::vector<char> list, unsigned ownerLimit, unsigned groupLimit) {
    constexpr unsigned tagOwner = 0x01;
    for (std::size_t at = accessListHeader; at + accessListEntry <= list.size();
         at += accessListEntry) {
        const unsigned tag = littleEndian16(&list[at]);
        const unsigned limit =
            tag == tagOwner ? ownerLimit : (tag == tagOwningGroup ? groupLimit : 07U);
        const unsigned permission = littleEndian16(&list[at + 2]) & limit;
        list[at + 2] = static_cast<char>(permission & 0xffU);
        list[at + 3] = 0;
    }
    return list;
}
#endif

}  // namespace

ExtendedAttributes ExtendedAttributes::of(int fd) {
    ExtendedAttributes read;
#if defined(__linux__)
    std::vector<std::string> names;
    if (!attributeNames(fd, names)) {
        read.complete_ = noAttributesHere(errno);
        return read;
    }
    for (std::string& name : names) {
        std::vector<char> value;
        if (attributeValue(fd, name, value)) {
            read.attributes_.emplace_back(std::move(name), std::move(value));
        } else if (errno != ENODATA) {  // ENODATA: removed since it was listed
            read.complete_ = false;
        }
    }
#endif
    (void)fd;
    return read;
}

unsigned ExtendedAttributes::bitsWithoutAccessList(unsigned bits) const {
    if (!complete_) {
        return bits & 0700U;  // the bits may be a list's mask, and the list is unknown
    }
    for (const auto& [name, value] : attributes_) {
        if (name != accessListName || !isAccessList(value)) {
            continue;
        }
        unsigned group = 07U;
        unsigned mask = 07U;
        unsigned named = 07U;  // what every named user and group gets at least
        unsigned other = bits & 07U;
        for (std::size_t at = accessListHeader; at < value.size(); at += accessListEntry) {
            const unsigned tag = littleEndian16(&value[at]);
            const unsigned permission = littleEndian16(&value[at + 2]) & 07U;
            if (tag == tagOwningGroup) {
                group = permission;
            } else if (tag == tagMask) {
                mask = permission;
            } else if (tag == tagNamedUser || tag == tagNamedGroup) {
                named &= permission;
            }
        }
        return (bits & 0700U) | ((group & mask) << 3U) | (other & (named & mask));
    }
    return bits;
}

bool ExtendedAttributes::removeOthersFrom(int fd) const {
    bool removed = true;
#if defined(__linux__)
    std::vector<std::string> names;
    if (!attributeNames(fd, names)) {
        return noAttributesHere(errno);
    }
    for (const std::string& name : names) {
        const bool kept = std::any_of(attributes_.begin(), attributes_.end(),
                                      [&name](const auto& own) { return own.first == name; });
        if (kept || name.starts_with("security.")) {
            continue;
        }
        if (::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA) {
            removed = false;
        }
    }
#endif
    (void)fd;
    return removed;
}

bool ExtendedAttributes::setOn(int fd, unsigned ownerLimit, unsigned groupLimit) const {
    bool set = true;
#if defined(__linux__)
    const auto setOne = [fd, &set](const std::string& name, const std::vector<char>& value) {
        std::vector<char> now;
        if (attributeValue(fd, name, now) && now == value) {
            return;  // a label the system gave it already, say
        }
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) {
            set = false;
        }
    };
    for (const auto& [name, value] : attributes_) {
        if (name != accessListName) {
            setOne(name, value);
        }
    }
    for (const auto& [name, value] : attributes_) {
        if (name == accessListName) {
            setOne(name, isAccessList(value) ? narrowed(value, ownerLimit, groupLimit) : value);
        }
    }
#endif
    (void)fd, (void)ownerLimit, (void)groupLimit;
    return set;
}

bool copyInodeFlags(int from, int to) {
#if defined(__linux__)
    // Flags a user may change on a file of theirs, kept as the player chose them. No
    // copy-on-write is left out too: it can be set only on an empty file, and the new
    // image is written first.
    constexpr unsigned copied = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                                FS_NOATIME_FL | FS_NOCOMP_FL | FS_NOTAIL_FL;
    int source = 0;
    if (::ioctl(from, FS_IOC_GETFLAGS, &source) != 0) {
        return noFlagsHere(errno);
    }
    int target = 0;
    if (::ioctl(to, FS_IOC_GETFLAGS, &target) != 0) {
        return (static_cast<unsigned>(source) & copied) == 0;
    }
    const unsigned wanted =
        (static_cast<unsigned>(target) & ~copied) | (static_cast<unsigned>(source) & copied);
    if (wanted == static_cast<unsigned>(target)) {
        return true;
    }
    int flags = static_cast<int>(wanted);
    return ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0;
#else
    (void)from, (void)to;
    return true;
#endif
}

}  // namespace crewdesk
