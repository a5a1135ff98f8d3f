// The POSIX files layer's reading of errno values, as the program acts on them.
#include "platform/posix/errno_fault.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace crewdesk {
namespace {

// The number goes in as an argument and errno itself is never set, so no row depends on the one
// before it.
TEST(ErrnoFault, EachErrnoValueHasItsReason) {
    struct Case {
        int error;
        FileFault fault;
    };
    // Several errno names share one reason. On Linux ENOTSUP and EOPNOTSUPP are the same number,
    // so their two rows have to agree. The last three rows pin the fallback: EINVAL, EFAULT and
    // even 0 give other.
    const Case cases[] = {
        {ENOENT, FileFault::notFound},
        {ENOTDIR, FileFault::notFound},
        {EEXIST, FileFault::exists},
        {ENOTEMPTY, FileFault::exists},
        {EISDIR, FileFault::notPlainFile},
        {ELOOP, FileFault::notPlainFile},
        {ENXIO, FileFault::notPlainFile},
        {ENODEV, FileFault::notPlainFile},
        {ENAMETOOLONG, FileFault::nameRefused},
        {EILSEQ, FileFault::nameRefused},
        {EBADF, FileFault::notOpen},
        {ENOSPC, FileFault::noSpace},
        {EDQUOT, FileFault::noSpace},
        {EROFS, FileFault::readOnlyMedium},
        {EACCES, FileFault::noPermission},
        {EPERM, FileFault::noPermission},
        {EWOULDBLOCK, FileFault::inUse},
        {EBUSY, FileFault::inUse},
        {ETXTBSY, FileFault::inUse},
        {EIO, FileFault::ioError},
        {ENOSYS, FileFault::unsupported},
        {ENOTSUP, FileFault::unsupported},
        {EOPNOTSUPP, FileFault::unsupported},
        {EXDEV, FileFault::unsupported},
        {EMLINK, FileFault::unsupported},
        {ENOLCK, FileFault::unsupported},
        {EINVAL, FileFault::other},
        {EFAULT, FileFault::other},
        {0, FileFault::other},
    };
    // EXPECT_EQ lets the loop go on past a wrong row, and the number printed with the failure
    // tells which row it was.
    for (const Case& c : cases) {
        EXPECT_EQ(faultOfErrno(c.error), c.fault) << c.error;
    }
}

}  // namespace
}  // namespace crewdesk
