#!/usr/bin/env bash
# A save killed at any instant leaves the campaign whole. Under strace, SIGKILL is sent on
# entry to each invocation, in turn, of every file system call a run makes (counted from
# a clean trace), so every point between two of them is hit once; the disk only changes
# at those calls. After each kill DEMO.BSG must hold the complete old or the complete new
# image, the backup must hold the old one whenever the new one is in place, and the next
# run must load the file and show its header. The clean trace must show the new image
# flushed before the names are exchanged and the directory flushed after. The same is done
# with the exchange refused, as on a file system without it, for the fallback through a
# hard link. Skipped when strace is missing or may not trace.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

if ! command -v strace >/dev/null; then
    echo "skipped: strace is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
fi
if ! strace -f -o /dev/null true 2>ptrace.log; then
    echo "skipped: strace may not trace here: $(head -1 ptrace.log)"
    exit 77
fi
# A sanitizer build's leak check stops the world with ptrace, which a traced process may
# not use; leaks are the other tests' business.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# What changes files, or could: opening (creating, truncating), reading and writing,
# flushing, the renames, links and deletions, and closing.
file_calls=openat,read,pread64,write,pwrite64,fsync,fdatasync,ftruncate,renameat2,renameat
file_calls+=,rename,linkat,link,unlinkat,unlink,close
save_keys=' DEMO{Enter}{Down}+{F10}'

# The old image: the demo campaign with leftovers in the unused part of the mission log,
# which every save clears, so the new image differs whatever the edit does.
"$DEMO" . >/dev/null
python3 - <<'PY'
image = bytearray(open("DEMO.BSG", "rb").read())
image[52 + 10 * 7:302] = bytes([0x5A]) * (302 - 52 - 10 * 7)
open("old.bsg", "wb").write(image)
PY
rm DEMO.BSG

# header IMAGE: the header panel after loading IMAGE, as the next run shows it
header() {
    rm -rf show && mkdir show && cp "$1" show/DEMO.BSG
    (cd show && "$REPLAY" --keys ' DEMO{Enter}' --text ../show.txt >/dev/null)
    head -8 show.txt
}

# check_order TRACE: the order of the save's calls in a clean trace
check_order() {
    python3 - "$1" <<'PY' || fail "the order of the save's file calls in $1"
import re, sys
calls = []  # (name, arguments, result)
for line in open(sys.argv[1]):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if m:
        calls.append(m.groups())
names = {}  # descriptor -> name opened
backup_fd = directory_fd = None
written = flushed = swapped = directory_flushed = None
for index, (name, args, result) in enumerate(calls):
    if name == "openat" and int(result) >= 0:
        opened = re.search(r'"([^"]*)"', args).group(1)
        if opened == "." and "O_DIRECTORY" in args and directory_fd is None:
            directory_fd = result
        if opened == "DEM}.BSG":
            backup_fd = result
    fd = args.split(",")[0]
    if name == "close" and fd == backup_fd:
        # The number may be reused at once (the sanitizers' own pipes do).
        backup_fd = None
    if name in ("pwrite64", "write") and fd == backup_fd:
        written = index
    if name in ("fsync", "fdatasync") and fd == backup_fd and written is not None:
        flushed = flushed if flushed is not None else index
    if name in ("renameat2", "renameat", "linkat") and "DEMO.BSG" in args:
        swapped = swapped if swapped is not None else index
    if name in ("renameat2", "renameat") and swapped is not None:
        last_rename = index
    if name == "fsync" and fd == directory_fd and swapped is not None:
        directory_flushed = index
problems = []
if None in (written, flushed, swapped, directory_flushed):
    problems.append(f"missing: write {written} flush {flushed} swap {swapped} "
                    f"directory flush {directory_flushed}")
else:
    if not written < flushed < swapped:
        problems.append("the new image is not flushed before the names are swapped")
    if not last_rename < directory_flushed:
        problems.append("the directory is not flushed after the last rename")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

# prepare DIR: the old image as DEMO.BSG in a fresh DIR; with linked_backup set, the
# backup name is a second name of the same file, as a hand-made hard link would be
prepare() {
    rm -rf "$1" && mkdir "$1" && cp old.bsg "$1"/DEMO.BSG
    if [[ -n ${linked_backup:-} ]]; then
        ln "$1"/DEMO.BSG "$1"/'DEM}.BSG'
    fi
}

# kill_matrix MODE [strace options]: the clean run, then a kill at every file call
kill_matrix() {
    local mode=$1
    shift
    prepare clean
    (cd clean && strace -f -o ../clean.trace -e trace="$file_calls" "$@" \
        "$REPLAY" --keys "$save_keys" >/dev/null)
    cp clean/DEMO.BSG new.bsg
    cmp -s new.bsg old.bsg && fail "$mode: the save changed nothing"
    cmp -s clean/'DEM}.BSG' old.bsg || fail "$mode: the clean save's backup is not the old image"
    check_order clean.trace
    local new_header old_header
    old_header=$(header old.bsg)
    new_header=$(header new.bsg)

    local call count n points=0
    for call in ${file_calls//,/ }; do
        count=$(grep -cE "^[0-9]+ +$call\(" clean.trace || true)
        # strace takes one injection per call: with the exchange refused by injection,
        # renameat2 cannot also be killed. The one state that leaves out (between the last
        # two renames: the new image in place, the old one under the swap name) is
        # checked by the kill tests over the in-memory directory.
        if [[ $mode != exchange && $call == renameat2 ]]; then
            continue
        fi
        for ((n = 1; n <= count; n++)); do
            points=$((points + 1))
            prepare run
            local status=0
            (cd run && strace -f -o /dev/null -e trace="$file_calls" "$@" \
                -e inject="$call":signal=KILL:when="$n" "$REPLAY" --keys "$save_keys" \
                >/dev/null 2>&1) || status=$?
            local at="$mode, killed at $call #$n"
            [[ $status -eq 137 ]] || fail "$at: the run was not killed (status $status)"
            if cmp -s run/DEMO.BSG new.bsg; then
                cmp -s run/'DEM}.BSG' old.bsg || cmp -s run/'{}' old.bsg ||
                    fail "$at: the old image is gone"
                expect_equal "$at: the header shown next" "$new_header" "$(header run/DEMO.BSG)"
            elif cmp -s run/DEMO.BSG old.bsg; then
                expect_equal "$at: the header shown next" "$old_header" "$(header run/DEMO.BSG)"
            else
                fail "$at: DEMO.BSG holds neither the old nor the new image"
            fi
        done
    done
    echo "$mode: $points crash points checked"
}

kill_matrix exchange
linked_backup=yes kill_matrix "backup hard-linked to the campaign"
kill_matrix "exchange refused" -e inject=renameat2:error=EINVAL:when=1
grep -q 'linkat(.*"DEMO.BSG".*"{}"' clean.trace || fail "the fallback did not link the swap name"
finish
