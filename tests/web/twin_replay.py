#!/usr/bin/env python3
"""crewdesk-replay twice: the native runner and crewdesk-replay.js on the same command line
and the same directory, their outputs compared byte for byte.

Stands in for crewdesk-replay in the end-to-end scripts (REPLAY). Each call copies the
current directory, runs the native runner (TWIN_NATIVE) in the copy with its page outputs
sent aside, then crewdesk-replay.js (TWIN_WEB) here, as asked. Then it compares the exit
status, standard output and error, every file the options named (--png, --text,
--colours, --events) and the directory afterwards: each entry's name, kind, permission
bits, owner, and bytes or link target. A difference is written to TWIN_LOG; the web
runner's results are what the script sees, so its own checks judge the web runner too.

Not compared, and counted as such in TWIN_LOG: `--keys-file -` (keys that come from a
script acting between them cannot be given twice; the web runner runs alone), and a
directory that cannot be copied (a file the user may not read), and an output that is a
device (/dev/full: the web runner must meet it itself).
"""
import os
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile

OUTPUT_OPTIONS = ("--png", "--text", "--colours", "--events")


def log(line):
    with open(os.environ["TWIN_LOG"], "a", encoding="utf-8") as out:
        out.write(line + "\n")


def tree(root, skipped):
    """Every entry below root as {relative path: description}, outputs left out."""
    entries = {}
    for directory, names, files in os.walk(root):
        for name in sorted(names + files):
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, root)
            if relative in skipped:
                continue
            status = os.lstat(path)
            what = (stat.S_IFMT(status.st_mode), stat.S_IMODE(status.st_mode))
            # Only root's copy keeps the owners.
            what += (status.st_uid, status.st_gid) if os.geteuid() == 0 else (None, None)
            if stat.S_ISLNK(status.st_mode):
                what += (os.readlink(path),)
            elif stat.S_ISREG(status.st_mode):
                try:
                    with open(path, "rb") as content:
                        what += (content.read(),)
                except PermissionError:
                    what += ("unreadable", status.st_size)
            entries[relative] = what
    return entries


def redirected_names(here, status):
    """The names below here of the file with status (a redirected output), if any."""
    if not stat.S_ISREG(status.st_mode):
        return
    for directory, _, files in os.walk(here):
        for name in files:
            path = os.path.join(directory, name)
            found = os.lstat(path)
            if (found.st_dev, found.st_ino) == (status.st_dev, status.st_ino):
                yield os.path.relpath(path, here), path


def main():
    native = os.environ["TWIN_NATIVE"]
    web = os.environ["TWIN_WEB"]
    arguments = sys.argv[1:]
    if "--keys-file" in arguments and arguments[arguments.index("--keys-file") + 1:][:1] == ["-"]:
        log("not compared (keys from standard input): " + shlex.join(arguments))
        os.execv(web, [web] + arguments)

    # An output that is a device (a full disk stood in by /dev/full) must meet the web
    # runner itself.
    null = os.stat(os.devnull).st_rdev
    if any(stat.S_ISCHR(os.fstat(fd).st_mode) and not os.isatty(fd) and
           os.fstat(fd).st_rdev != null for fd in (1, 2)):
        log("not compared (output to a device): " + shlex.join(arguments))
        os.execv(web, [web] + arguments)

    here = os.getcwd()
    scratch = tempfile.mkdtemp(prefix="crewdesk-twin-")
    try:
        copy = os.path.join(scratch, "dir")
        # cp -a keeps what a copy in Python would not: FIFOs, owners, links as links.
        copied = subprocess.run(["cp", "-a", here + "/.", copy], capture_output=True, text=True,
                                check=False)
        if copied.returncode != 0:
            log("not compared (" + copied.stderr.strip() + "): " + shlex.join(arguments))
            shutil.rmtree(scratch, ignore_errors=True)
            os.execv(web, [web] + arguments)

        # The native run: the same options, its outputs aside, a key file by the same name.
        native_arguments = list(arguments)
        outputs = {}
        for i, option in enumerate(arguments[:-1]):
            if option in OUTPUT_OPTIONS:
                outputs[option] = arguments[i + 1]
                native_arguments[i + 1] = os.path.join(scratch, option.lstrip("-"))
            elif option == "--keys-file":
                native_arguments[i + 1] = os.path.join(here, arguments[i + 1])
        first = subprocess.run([native] + native_arguments, cwd=copy, capture_output=True,
                               stdin=subprocess.DEVNULL, check=False)
        second = subprocess.run([web] + arguments, capture_output=True, check=False)
        sys.stdout.buffer.write(second.stdout)
        sys.stdout.flush()
        sys.stderr.buffer.write(second.stderr)
        sys.stderr.flush()

        differences = []
        for what, a, b in (("exit status", first.returncode, second.returncode),
                           ("standard output", first.stdout, second.stdout),
                           ("standard error", first.stderr, second.stderr)):
            if a != b:
                differences.append(f"{what}: native {a!r}, web {b!r}")
        # What the caller sends this process's output to is the caller's, not the runner's.
        skipped = set()
        for fd in (1, 2):
            status = os.fstat(fd)
            for name, _ in redirected_names(here, status):
                skipped.add(name)
        for option, path in outputs.items():
            target = os.path.join(here, path)
            skipped.add(os.path.relpath(target, here))
            native_output = os.path.join(scratch, option.lstrip("-"))
            have = [os.path.exists(native_output), os.path.exists(target)]
            if have[0] != have[1]:
                differences.append(f"{option}: written by {'native' if have[0] else 'web'} only")
            elif have[0]:
                with open(native_output, "rb") as a, open(target, "rb") as b:
                    if a.read() != b.read():
                        differences.append(f"{option} {path}: the bytes differ")
        native_tree = tree(copy, skipped)
        web_tree = tree(here, skipped)
        for name in sorted(set(native_tree) | set(web_tree)):
            if native_tree.get(name) != web_tree.get(name):
                if name not in web_tree:
                    differences.append(f"directory: {name} only after the native run")
                elif name not in native_tree:
                    differences.append(f"directory: {name} only after the web run")
                elif native_tree[name][:4] == web_tree[name][:4]:
                    differences.append(f"directory: {name}: the bytes differ")
                else:
                    differences.append(f"directory: {name}: kind, mode, owner: native "
                                       f"{native_tree[name][:4]}, web {web_tree[name][:4]}")
        if differences:
            log("DIFFERENT: " + shlex.join(arguments) + " in " + here)
            for line in differences:
                log("  " + line)
        else:
            log("same: " + shlex.join(arguments))
        return second.returncode
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
