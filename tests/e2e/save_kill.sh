#!/usr/bin/env bash
# A save killed at any instant leaves the campaign whole. Under strace, SIGKILL is sent on
# entry to each invocation, in turn, of every file system call a run makes (counted from
# a clean trace), so every point between two of them is hit once; the disk only changes
# at those calls. After each kill DEMO.BSG must hold the complete old or the complete new
# image, the old one must survive (under the backup's name or a private one) whenever the
# new one is in place, nothing else may change, and the next run must load the file, show
# its header and save it again, leaving what the kill left under private names alone. The
# clean trace must show the new image written to a file created for it and flushed before
# it takes the campaign's name, and the directory flushed after the last rename; a clean
# save leaves nothing of its own behind. The same is done with the exchange refused, as on
# a file system without it (the hard-link way), with hard links refused too (the copy
# way), and with the backup name a hard link to the campaign. Skipped when strace is
# missing or the system does not support tracing.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

require_strace

# What changes files, or could: opening (creating, truncating), reading and writing,
# flushing, the renames, links and deletions, permissions, locks, and closing.
file_calls=openat,read,pread64,write,pwrite64,fsync,fdatasync,ftruncate,renameat2,renameat
file_calls+=,rename,linkat,link,unlinkat,unlink,close,fchmod,fchown,flock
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

# check_order TRACE: the order of the save's calls in a clean trace
check_order() {
    python3 - "$1" <<'PY' || fail "the order of the save's file calls in $1"
import re, sys
calls = []  # (name, arguments, result)
for line in open(sys.argv[1]):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if m:
        calls.append(m.groups())
private_fd = directory_fd = None
written = flushed = placed = last_rename = directory_flushed = None
for index, (name, args, result) in enumerate(calls):
    if name == "openat" and int(result) >= 0:
        opened = re.search(r'"([^"]*)"', args).group(1)
        if opened == "." and "O_DIRECTORY" in args and directory_fd is None:
            directory_fd = result
        if opened.startswith("crewdesk-") and "O_EXCL" in args and private_fd is None:
            private_fd = result
    fd = args.split(",")[0]
    if name == "close" and fd == private_fd:
        # The number may be reused at once (the sanitizers' own pipes do).
        private_fd = None
    if name in ("pwrite64", "write") and fd == private_fd:
        written = index
    if name in ("fsync", "fdatasync") and fd == private_fd and written is not None:
        flushed = flushed if flushed is not None else index
    if name in ("renameat2", "renameat") and '"DEMO.BSG"' in args and int(result) == 0:
        placed = placed if placed is not None else index
    if name in ("renameat2", "renameat") and int(result) == 0:
        last_rename = index
    if name == "fsync" and fd == directory_fd and placed is not None:
        directory_flushed = index
problems = []
if None in (written, flushed, placed, directory_flushed):
    problems.append(f"missing: write {written} flush {flushed} placed {placed} "
                    f"directory flush {directory_flushed}")
else:
    if not written < flushed < placed:
        problems.append("the new image is not flushed before it takes the campaign's name")
    if not last_rename < directory_flushed:
        problems.append("the directory is not flushed after the last rename")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
}

# prepare DIR: the old image as DEMO.BSG in a fresh DIR, and an older backup; with
# linked_backup set, the backup name is a second name of the campaign, as a hand-made hard
# link would be; and a fresh state folder for the runs that follow (a killed run's
# recovery of its edit would make the next run ask about it), and a fresh history folder
# (a history kept already would spare the next run its first write, and its calls)
prepare() {
    export XDG_STATE_HOME XDG_DATA_HOME
    XDG_STATE_HOME=$(fresh_state)
    XDG_DATA_HOME=$(fresh_state)
    rm -rf "$1" && mkdir "$1" && cp old.bsg "$1"/DEMO.BSG
    if [[ -n ${linked_backup:-} ]]; then
        ln "$1"/DEMO.BSG "$1"/'DEM}.BSG'
    else
        printf 'older' >"$1"/'DEM}.BSG'
    fi
}

# private_files DIR: the save's private files left in DIR, with their checksums
private_files() {
    (cd "$1" && for f in crewdesk-*.tmp; do [[ -e $f ]] && md5sum "$f"; done; true)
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
    expect_equal "$mode: files after a clean save" "DEMO.BSG DEM}.BSG" \
        "$(ls -A clean | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
    check_order clean.trace
    rm -rf show && mkdir show && cp old.bsg show/DEMO.BSG
    (cd show && "$REPLAY" --keys ' DEMO{Enter}' --text ../show.txt >/dev/null)
    local old_header new_header
    old_header=$(head -8 show.txt)
    cp new.bsg show/DEMO.BSG
    (cd show && "$REPLAY" --keys ' DEMO{Enter}' --text ../show.txt >/dev/null)
    new_header=$(head -8 show.txt)
    local old_backup
    old_backup=$(md5sum <clean/'DEM}.BSG')
    [[ -n ${linked_backup:-} ]] || old_backup=$(printf 'older' | md5sum)

    local call count n points=0
    local -A states_tried=()
    for call in ${file_calls//,/ }; do
        count=$(grep -cE "^[0-9]+ +$call\(" clean.trace || true)
        # strace takes one injection per call: with the exchange or the links refused by
        # injection, renameat2 or linkat cannot also be killed. What that leaves out is
        # killed over the in-memory directory (tests/reliability).
        if [[ ($mode == *refused* && $call == renameat2) ||
            ($mode == *"links refused"* && $call == linkat) ]]; then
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
            local found=
            if cmp -s run/DEMO.BSG new.bsg; then
                found=new
                local kept=no f
                for f in run/'DEM}.BSG' run/crewdesk-*.tmp; do
                    if [[ -e $f ]] && cmp -s "$f" old.bsg; then
                        kept=yes
                    fi
                done
                [[ $kept == yes ]] || fail "$at: the new image is in place and the old one is gone"
            elif cmp -s run/DEMO.BSG old.bsg; then
                found=old
                [[ -n ${linked_backup:-} ]] || cmp -s run/'DEM}.BSG' old.bsg ||
                    expect_equal "$at: the backup" "$old_backup" "$(md5sum <run/'DEM}.BSG')"
            else
                fail "$at: DEMO.BSG holds neither the old nor the new image"
                continue
            fi
            local strays
            strays=$(ls -A run | grep -vE '^(DEMO\.BSG|DEM\}\.BSG|crewdesk-.*\.tmp)$' || true)
            [[ -z $strays ]] || fail "$at: $strays appeared"
            # The next run shows what the kill left and saves it; what the kill left under
            # private names stays as it is. Many kill points leave the same files: each
            # such state is tried once.
            local state
            state=$(cd run && md5sum -- * | sed -E 's/crewdesk-[0-9]+-/crewdesk-/' | LC_ALL=C sort)
            if [[ -n ${states_tried[$state]:-} ]]; then
                continue
            fi
            states_tried[$state]=yes
            local leftovers
            leftovers=$(private_files run)
            cp run/DEMO.BSG found.bsg
            XDG_STATE_HOME=$(fresh_state)
            (cd run && "$REPLAY" --keys ' DEMO{Enter}{F10}' --text ../next.txt >/dev/null)
            if [[ $found == new ]]; then
                expect_equal "$at: the header shown next" "$new_header" "$(head -8 next.txt)"
            else
                expect_equal "$at: the header shown next" "$old_header" "$(head -8 next.txt)"
            fi
            expect_equal "$at: the next save's message" "                         " \
                "$(cells next.txt 7 30 25)"
            cmp -s run/'DEM}.BSG' found.bsg || fail "$at: the next save did not back up what it found"
            expect_equal "$at: what the kill left" "$leftovers" "$(private_files run)"
        done
    done
    echo "$mode: $points kill points checked"
    kill_points=$((kill_points + points))
}

kill_points=0
kill_matrix exchange
linked_backup=yes kill_matrix "backup hard-linked to the campaign"
kill_matrix "exchange refused" -e inject=renameat2:error=EINVAL:when=1
grep -q 'linkat(.*"DEMO.BSG".*"crewdesk-' clean.trace ||
    fail "without the exchange, the old campaign did not get a second name"
# EMLINK: what a browser's in-memory file system answers every link.
kill_matrix "exchange refused, links refused" -e inject=renameat2:error=EINVAL:when=1 \
    -e inject=linkat:error=EMLINK:when=1
grep -q 'openat(.*"DEMO.BSG", O_RDONLY' clean.trace ||
    fail "without hard links, the old campaign was not copied"

# The other answers of systems without them, and no locks at all: a clean save each.
for refusal in renameat2:error=ENOSYS linkat:error=EPERM flock:error=ENOSYS \
    flock:error=ENOLCK; do
    prepare lacking
    (cd lacking && strace -f -o /dev/null -e trace="$file_calls" -e inject=renameat2:error=EINVAL \
        -e inject="$refusal" "$REPLAY" --keys "$save_keys" --text ../lacking.txt >/dev/null) ||
        fail "$refusal: the run failed"
    expect_equal "$refusal: message" "                         " "$(cells lacking.txt 7 30 25)"
    cmp -s lacking/DEMO.BSG new.bsg || fail "$refusal: the campaign was not saved"
    cmp -s lacking/'DEM}.BSG' old.bsg || fail "$refusal: the backup is not the old campaign"
done
echo "kill points in all: $kill_points"
finish
