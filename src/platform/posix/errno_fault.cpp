/*
 * Sorts errno values into the FileFault reasons the program acts on, so that PosixFiles can throw
 * a reason next to the system's message. It works from the number it is given and leaves errno
 * alone.
 */
#include "platform/posix/errno_fault.h"

#include <cerrno>

namespace crewdesk {

FileFault faultOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileFault::notFound;
        case EEXIST:
        case ENOTEMPTY:
            return FileFault::exists;
        case EISDIR:
        case ELOOP:  // a symbolic link where none is followed
        case ENXIO:  // a FIFO without a writer, a socket
        case ENODEV:
            return FileFault::notPlainFile;
        case ENAMETOOLONG:
        case EILSEQ:
            return FileFault::nameRefused;
        case EBADF:
            return FileFault::notOpen;
        case ENOSPC:
        case EDQUOT:
            return FileFault::noSpace;
        case EROFS:
            return FileFault::readOnlyMedium;
        case EACCES:
        case EPERM:
            return FileFault::noPermission;
        // Where EAGAIN has the same number, as on Linux, its own label must go, for two equal case
        // labels do not compile.
        case EWOULDBLOCK:
#if EAGAIN != EWOULDBLOCK
        case EAGAIN:
#endif
        case EBUSY:
        case ETXTBSY:
            return FileFault::inUse;
        case EIO:
            return FileFault::ioError;
        case ENOSYS:
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        case EOPNOTSUPP:
#endif
        case EXDEV:
        case EMLINK:
        case ENOLCK:
            return FileFault::unsupported;
        // EINVAL ends up here, which is why isUnsupported in posix_files.cpp tests for it
        // separately.
        default:
            return FileFault::other;
    }
}

}  // namespace crewdesk
