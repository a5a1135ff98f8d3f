#pragma once

#include <string>
#include <utility>
#include <vector>

namespace crewdesk {

// The extended attributes of an open file, read once so that another file can be given
// them: the access list (system.posix_acl_access) among them, which also decides what the
// permission bits' group class means. Where the system has none (Emscripten, a file system
// without them) there is nothing to copy.
class ExtendedAttributes {
  public:
    using List = std::vector<std::pair<std::string, std::vector<char>>>;

    ExtendedAttributes() = default;
    // Attributes as read: each name with its value.
    explicit ExtendedAttributes(List attributes) : attributes_(std::move(attributes)) {}

    // Every attribute of the file this process may read. A file system without them gives
    // none; any other failure leaves the list incomplete.
    static ExtendedAttributes of(int fd);

    // Whether every attribute of the file could be read.
    bool complete() const { return complete_; }

    // Permission bits (0777) that grant no one more than the access list among these
    // does, were it lost: the bits themselves without one. With one, the group bits are
    // its mask, the owning group gets its own entry within it, and a named user or group
    // never gets the others' bits; so the group bits become the owning group's share and
    // the others' bits no more than any named entry's. Only the owner's without all of
    // the attributes, for the bits may be a list's mask.
    unsigned bitsWithoutAccessList(unsigned bits) const;

    // Removes from `fd` what it has that these lack (an access list the new file got from
    // its directory's default, say) but its security labels, which the system gives it.
    // Called before the permission bits are set: a removed access list leaves them as
    // they were. False when one could not be removed.
    bool removeOthersFrom(int fd) const;

    // Sets every attribute on `fd` that it does not already hold with the same value, the
    // access list last, narrowing its owner's and owning group's entries to ownerLimit and
    // groupLimit (rwx bits): the file may have another owner or group than these were
    // read from. Setting the access list sets the permission bits too, so it comes after
    // them. False when one could not be set (a medium without them, a namespace only root
    // may write, no room); the others are set all the same.
    bool setOn(int fd, unsigned ownerLimit, unsigned groupLimit) const;

  private:
    List attributes_;
    bool complete_ = true;
};

// Gives `to` the inode flags of `from` (chattr's) that a user may set and that change how
// the file is kept, not who may change it: no dump, no access times, compression and not,
// synchronous updates, secure deletion, undeletion, no tail merging. Immutable and
// append-only are never copied: a file with either can be neither renamed nor removed, and
// the new file must still take the campaign's name (a writable campaign has neither). True
// when `to` has the same such flags as `from` after, or where the file system has none.
bool copyInodeFlags(int from, int to);

}  // namespace crewdesk
