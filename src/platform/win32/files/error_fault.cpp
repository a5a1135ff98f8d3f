#include "platform/win32/files/error_fault.h"

#include <windows.h>

namespace crewdesk {

namespace {

// Not in every SDK's headers.
constexpr DWORD errorDiskQuotaExceeded = 1295;

}  // namespace

FileFault faultOfWindowsError(std::uint32_t error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_DRIVE:
            return FileFault::notFound;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_DIR_NOT_EMPTY:
            return FileFault::exists;
        case ERROR_DIRECTORY:  // a directory where a file was asked for
        case ERROR_CANT_ACCESS_FILE:
        case ERROR_CANT_RESOLVE_FILENAME:  // a link that leads nowhere
        case ERROR_BAD_DEVICE:
            return FileFault::notPlainFile;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_NO_UNICODE_TRANSLATION:
            return FileFault::nameRefused;
        case ERROR_INVALID_HANDLE:
            return FileFault::notOpen;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case errorDiskQuotaExceeded:
            return FileFault::noSpace;
        case ERROR_WRITE_PROTECT:
            return FileFault::readOnlyMedium;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_NETWORK_ACCESS_DENIED:
            return FileFault::noPermission;
        // Another process holds it: open without the sharing asked for, a byte range
        // locked, mapped into memory, being deleted, checked out for editing, or the
        // whole disk locked.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
        case ERROR_DELETE_PENDING:
        case ERROR_FILE_CHECKED_OUT:
        case ERROR_DRIVE_LOCKED:
        case ERROR_BUSY:
            return FileFault::inUse;
        case ERROR_CRC:
        case ERROR_SEEK:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_SECTOR_NOT_FOUND:
            return FileFault::ioError;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
        case ERROR_NOT_SAME_DEVICE:
        case ERROR_TOO_MANY_LINKS:
        case ERROR_CALL_NOT_IMPLEMENTED:
            return FileFault::unsupported;
        default:
            return FileFault::other;
    }
}

}  // namespace crewdesk
