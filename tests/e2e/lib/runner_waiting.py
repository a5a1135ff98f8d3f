"""Whether a crewdesk-replay reading its keys from a FIFO has acted on every key sent: the
FIFO holds no byte it has not read, and the runner waits in a read of its standard input,
or it has ended.

    python3 runner_waiting.py PID FIFO     exit 0 when it waits or has ended, 1 when it is
                                           still at work
"""
import fcntl
import os
import platform
import struct
import sys
import termios

READ_SYSCALLS = {"x86_64": 0, "aarch64": 63, "i686": 3, "i386": 3, "armv7l": 3}


def unread_bytes(fifo):
    fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
    try:
        return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]
    finally:
        os.close(fd)


def state(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return "gone"


def reading_standard_input(pid):
    if state(pid) != "S":
        return False
    with open(f"/proc/{pid}/wchan") as wchan:
        if "pipe" in wchan.read():
            return True
    # Where the kernel hides the wait channel: the system call it sleeps in.
    with open(f"/proc/{pid}/syscall") as syscall:
        fields = syscall.read().split()
    number = READ_SYSCALLS.get(platform.machine())
    return number is not None and len(fields) > 1 and fields[0] == str(number) \
        and int(fields[1], 16) == 0


pid, fifo = int(sys.argv[1]), sys.argv[2]
if state(pid) in ("Z", "X", "gone"):
    sys.exit(0)
sys.exit(0 if unread_bytes(fifo) == 0 and reading_standard_input(pid) else 1)
