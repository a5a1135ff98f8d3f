/*
 * Answers a few descriptor and process calls, through Node where an Emscripten build runs under it
 * and through the system call otherwise. The helpers for files return 0 for done, a negative errno
 * for failed, or 1 for a descriptor that is not Node's. nodeResult turns that into a call result
 * or none, and none sends the caller on to the system call.
 */
#include "platform/posix/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Node's answers for a descriptor of Emscripten's; 1 where it is none of Node's (no Node,
// or a file of an in-memory file system), then the runtime's own call is right.
// clang-format off
EM_JS(int, crewdesk_node_fstat, (int fd, double* out), {
    if (typeof FS !== 'object' || typeof require !== 'function') return 1;
    var stream = FS.getStream(fd);
    if (!stream || stream.nfd === undefined) return 1;
    try {
        // The order of these seven fields is a contract with statusOfOpen, which reads them back
        // by index.
        var s = require('fs').fstatSync(stream.nfd);
        var fields = [s.dev, s.ino, s.mode, s.nlink, s.uid, s.gid, s.size];
        // The pointer counts bytes and HEAPF64 counts doubles of 8 bytes, so address 4096 is
        // element 512.
        for (var i = 0; i < fields.length; ++i) HEAPF64[(out >> 3) + i] = fields[i];
        return 0;
    } catch (e) {
        // Looks up the runtime's errno number for Node's error name, negated so that it cannot be
        // mistaken for 0 or 1.
        return -(ERRNO_CODES[e.code] || 29 /* EIO */);
    }
});

EM_JS(int, crewdesk_node_fsync, (int fd), {
    if (typeof FS !== 'object' || typeof require !== 'function') return 1;
    var stream = FS.getStream(fd);
    if (!stream || stream.nfd === undefined) return 1;
    try {
        require('fs').fsyncSync(stream.nfd);
        return 0;
    } catch (e) {
        return -(ERRNO_CODES[e.code] || 29 /* EIO */);
    }
});

EM_JS(int, crewdesk_node_link, (int directory, const char* from, const char* to), {
    if (typeof FS !== 'object' || typeof require !== 'function') return 1;
    var stream = FS.getStream(directory);
    if (!stream || stream.nfd === undefined) return 1;
    try {
        var path = require('path');
        // Node has no link call relative to a descriptor, so both names are joined to the path
        // kept in the directory's stream.
        require('fs').linkSync(path.join(stream.path, UTF8ToString(from)),
                               path.join(stream.path, UTF8ToString(to)));
        return 0;
    } catch (e) {
        return -(ERRNO_CODES[e.code] || 29 /* EIO */);
    }
});

EM_JS(double, crewdesk_node_pid, (), {
    return typeof process === 'object' ? process.pid : 0;
});
// clang-format on
#endif

namespace crewdesk {

#ifdef __EMSCRIPTEN__
namespace {

// The result of a call Node answered (0, or -1 with errno set), or none where the
// runtime's own call is to answer.
std::optional<int> nodeResult(int answer) {
    if (answer < 0) {
        errno = -answer;
        return -1;
    }
    if (answer == 0) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace
#endif

int statusOfOpen(int fd, struct stat& status) {
#ifdef __EMSCRIPTEN__
    double fields[7] = {};
    const std::optional<int> answered = nodeResult(crewdesk_node_fstat(fd, fields));
    if (answered == 0) {
        // Cleared first, so what Node was not asked for, such as the times, reads as zero.
        status = {};
        status.st_dev = static_cast<dev_t>(fields[0]);
        status.st_ino = static_cast<ino_t>(fields[1]);
        status.st_mode = static_cast<mode_t>(fields[2]);
        status.st_nlink = static_cast<nlink_t>(fields[3]);
        status.st_uid = static_cast<uid_t>(fields[4]);
        status.st_gid = static_cast<gid_t>(fields[5]);
        status.st_size = static_cast<off_t>(fields[6]);
        return 0;
    }
    // Only -1 is left here, with errno already set by nodeResult.
    if (answered) {
        return *answered;
    }
#endif
    return ::fstat(fd, &status);
}

int flushOpen(int fd) {
#ifdef __EMSCRIPTEN__
    if (const std::optional<int> answered = nodeResult(crewdesk_node_fsync(fd))) {
        return *answered;
    }
#endif
    return ::fsync(fd);
}

int linkWithin(int directory, const char* from, const char* to) {
#ifdef __EMSCRIPTEN__
    if (const std::optional<int> answered = nodeResult(crewdesk_node_link(directory, from, to))) {
        return *answered;
    }
#endif
    // Flag 0 links a symbolic link itself and does not follow it.
    return ::linkat(directory, from, directory, to, 0);
}

bool hasFileLocks() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

unsigned long processId() {
#ifdef __EMSCRIPTEN__
    const double pid = crewdesk_node_pid();
    if (pid > 0) {
        return static_cast<unsigned long>(pid);
    }
#endif
    return static_cast<unsigned long>(::getpid());
}

}  // namespace crewdesk
