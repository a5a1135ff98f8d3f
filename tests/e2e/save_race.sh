#!/usr/bin/env bash
# The game saves while the editor saves, on real file systems: the machine's own disk (its
# exchange), a tmpfs with the exchange refused (the hard-link way) and exFAT through its
# FUSE driver (neither exchange nor links: the copy way). Under strace, one file call of
# the editor's F10 at a time is held back on entry (delay_enter), and the last one also on
# exit, while a game process writes the campaign: into the file, as a new file renamed
# over it, or deleting it and making it again. The editor answers n to every question.
# Afterwards the game's save must be under the campaign's name or the backup's, whole;
# the editor's image may have taken its place only if asked, and an n saves nothing, so
# the editor's image never stands beside the game's save in the backup; and nothing of
# the editor's own is left. The one gap the ways without an exchange cannot close, a new
# file renamed over the campaign while the editor's placing rename is held back, is
# counted and reported apart. The tmpfs and exFAT need root, mounts, and for exFAT
# mkfs.exfat (exfatprogs), mount.exfat-fuse (exfat-fuse) and /dev/fuse: each is skipped,
# saying why, where the system lacks it; strace missing or no tracing skips the whole.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

require_strace

mounts=()
loops=()
cleanup() {
    cd /
    for mnt in "${mounts[@]}"; do
        if mountpoint -q "$mnt"; then
            umount "$mnt" 2>/dev/null || umount -l "$mnt"
        fi
    done
    for loop in "${loops[@]}"; do
        losetup -d "$loop" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# The calls held back: every one of these that the F10 makes. Between two of them the
# editor only looks (fstat), which changes nothing a game's save could meet otherwise.
held=(openat pread64 renameat2 renameat linkat fsync flock unlinkat)
traced=$(IFS=,; echo "${held[*]},read")
delay_us=250000

"$DEMO" . >/dev/null
mv DEMO.BSG old.bsg
python3 - <<'PY'
image = bytearray(open("old.bsg", "rb").read())
image[23:41] = b"Game's Newer Save".ljust(18, b"\0")
open("newer.bsg", "wb").write(image)
PY
edit=' DEMO{Enter}{Down}+'
mkdir roomy && cp old.bsg roomy/DEMO.BSG
(cd roomy && replay "$edit{F10}" >/dev/null)
cp roomy/DEMO.BSG edited.bsg

# The game's writer: WAY DIR, then the time it wrote at.
cat >game.py <<'PY'
import os, sys, time
way, directory = sys.argv[1], sys.argv[2]
newer = open("newer.bsg", "rb").read()
path = os.path.join(directory, "DEMO.BSG")
if way == "into":
    with open(path, "r+b" if os.path.exists(path) else "wb") as f:
        f.write(newer)
        f.truncate()
elif way == "renamed":
    with open(path + ".new", "wb") as f:
        f.write(newer)
    os.rename(path + ".new", path)
else:
    os.unlink(path)
    with open(path, "wb") as f:
        f.write(newer)
print(f"{time.time():.6f}")
PY

# fresh_history: an empty history folder for the next run, so that every run makes the
# same calls to keep its versions as the clean run, whose calls are counted
fresh_history() {
    XDG_DATA_HOME=$(fresh_state)
    export XDG_DATA_HOME
}

# The F10's calls in a clean run on DIR (strace options after it): "CALL N" for the Nth
# call of that name in the whole run, and "renameat N placing" for the rename that puts the
# image under the campaign's name.
f10_calls() {
    local dir=$1
    shift
    rm -rf "$dir"/* && cp old.bsg "$dir/DEMO.BSG"
    fresh_history
    piped_as=(strace -f -o "$scratch/clean.$BASHPID.trace" -e trace="$traced" "$@")
    traced_start "$dir"
    piped_keys "$edit"
    piped_keys '{F10}'
    traced_end
    piped_as=()
    python3 - "$scratch/clean.$BASHPID.trace" "${held[@]}" <<'PY'
import re, sys
held = set(sys.argv[2:])
counts, after = {}, False
for line in open(sys.argv[1]):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if not m:
        continue
    name, args, result = m.groups()
    if name == "read" and args.startswith('0, "{F10}'):
        after = True
    if name not in held:
        continue
    counts[name] = counts.get(name, 0) + 1
    if after:
        placing = name == "renameat" and args.endswith('"DEMO.BSG"') and result == "0"
        print(name, counts[name], "placing" if placing else "")
PY
}

# traced_start DIR: the piped runner under piped_as (strace), its keys awaited from the
# runner itself, strace's child, rather than from strace.
traced_start() {
    piped_start "$1"
    strace_pid=$piped_pid
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        piped_pid=$(pgrep -P "$strace_pid" | head -1) && [[ -n $piped_pid ]] && return 0
        sleep 0.01
    done
    fail "the runner under strace did not start"
}
traced_end() {
    piped_pid=$strace_pid
    piped_end
    # Its FIFO goes: of the few names $RANDOM gives, none may be met twice.
    rm -f "$piped_fifo" "$piped_fifo.out" "$piped_fifo.err"
}

races=0 missed=0 window=0 window_lost=0
# race_on NAME DIR [strace options]: every held call of the F10, every way the game writes.
race_on() {
    local fs=$1 dir=$2
    shift 2
    local calls
    calls=$(f10_calls "$dir" "$@")
    [[ -n $calls ]] || { fail "$fs: no file call of the F10 found in the clean trace"; return; }
    local call n placing way
    while read -r call n placing; do
        for way in into renamed remade; do
            for when in enter exit; do
                # Held on exit only for the last call, whose after has no call to hold.
                [[ $when == exit && "$call $n" != "$(tail -1 <<<"$calls" | cut -d' ' -f1,2)" ]] &&
                    continue
                race_once "$fs" "$dir" "$call" "$n" "$when" "$way" "$placing" "$@"
            done
        done
    done <<<"$calls"
}

# race_once: one race, tried again (up to three times in all) while the game's write
# misses the held call, which a loaded machine can make it do.
race_once() {
    local attempt
    for attempt in 1 2 3; do
        race_attempt "$@" && return
    done
    missed=$((missed + 1))
    echo "missed: $1: the game's save ($6) while $3 #$4 is held on $5 (the write came" \
        "outside the held call three times)"
}

# race_attempt: as race_once, once; false when the write missed the held call.
race_attempt() {
    local fs=$1 dir=$2 call=$3 n=$4 when=$5 way=$6 placing=$7
    shift 7
    local what="$fs: the game's save ($way) while $call #$n is held on $when"
    rm -rf "${dir:?}"/* && cp old.bsg "$dir/DEMO.BSG"
    fresh_history
    piped_as=(strace -f -ttt -T -o "$scratch/race.$BASHPID.trace" -e trace="$traced,newfstatat" "$@"
        -e inject="$call":delay_"$when"=$delay_us:when="$n")
    traced_start "$dir"
    piped_keys "$edit"
    printf '%s' '{F10}' >&7
    sleep 0.12
    local wrote
    wrote=$(python3 game.py "$way" "$dir") || fail "$what: the game's writer failed"
    piped_keys 'n'
    piped_keys 'n'
    traced_end
    piped_as=()
    # Did the write land in the gap the held call widened: after the call before it and
    # before it took effect (held on entry), or after it and before the next (on exit)?
    if ! python3 - "$scratch/race.$BASHPID.trace" "$call" "$n" "$when" "$wrote" <<'PY'; then
import re, sys
trace, call, n, when, wrote = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], float(sys.argv[5])
calls = []  # (name, start, end)
for line in open(trace):
    m = re.match(r"\d+\s+([\d.]+)\s+(\w+)\(.*<([\d.]+)>$", line.strip())
    if m:
        start = float(m.group(1))
        calls.append((m.group(2), start, start + float(m.group(3))))
seen = 0
for index, (name, start, end) in enumerate(calls):
    if name != call:
        continue
    seen += 1
    if seen != n:
        continue
    if when == "enter":
        before = calls[index - 1][2] if index > 0 else 0.0
        sys.exit(0 if before <= wrote <= end else 1)
    after = calls[index + 1][1] if index + 1 < len(calls) else float("inf")
    sys.exit(0 if start <= wrote <= after else 1)
sys.exit(1)
PY
        return 1
    fi
    races=$((races + 1))
    local in_window=
    if [[ $placing == placing && $when == enter && $way != into ]]; then
        in_window=yes
        window=$((window + 1))
    fi
    local backup="$dir/DEM}.BSG" kept=
    if cmp -s "$dir/DEMO.BSG" newer.bsg || { [[ -f $backup ]] && cmp -s "$backup" newer.bsg; }; then
        kept=yes
    fi
    if [[ -z $kept ]]; then
        if [[ -n $in_window ]]; then
            window_lost=$((window_lost + 1))
        else
            fail "$what: the game's save is lost"
        fi
    fi
    if cmp -s "$dir/DEMO.BSG" edited.bsg && [[ -f $backup ]] && cmp -s "$backup" newer.bsg; then
        fail "$what: the editor's image took the game's save's place unasked"
    fi
    if ! cmp -s "$dir/DEMO.BSG" newer.bsg && ! cmp -s "$dir/DEMO.BSG" edited.bsg &&
        ! cmp -s "$dir/DEMO.BSG" old.bsg; then
        fail "$what: the campaign's name holds no whole campaign"
    fi
    local left
    left=$(ls -A "$dir" | { grep -v -e '^DEMO.BSG$' -e '^DEM}.BSG$' || true; } | tr '\n' ' ')
    [[ -z $left ]] || fail "$what: left behind: $left"
    return 0
}

# The file systems race at once, each in a process of its own with its own runner, to
# keep the time down: each leaves its counts in a file.
pids=()
race_apart() {
    local tag=$1
    shift
    (
        RANDOM=$BASHPID  # the runners' FIFOs get names of their own
        failures=0
        race_on "$@"
        echo "$races $missed $window $window_lost $failures" >"$scratch/counts.$tag"
    ) &
    pids+=($!)
}

mkdir disk
race_apart disk "the machine's disk" "$scratch/disk"

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped tmpfs and exFAT: mounting needs root"
else
    mkdir tmp
    if mount -t tmpfs -o size=1m tmpfs "$scratch/tmp" >mount.log 2>&1; then
        mounts+=("$scratch/tmp")
        race_apart tmpfs "tmpfs, exchange refused" "$scratch/tmp" -e inject=renameat2:error=EINVAL
    elif grep -qiE 'unknown filesystem type|permission denied|not permitted' mount.log; then
        echo "skipped tmpfs: this system does not let it be mounted here: $(head -1 mount.log)"
    else
        fail "mount -t tmpfs failed: $(cat mount.log)"
    fi

    if ! command -v mkfs.exfat >/dev/null || ! command -v mount.exfat-fuse >/dev/null; then
        echo "skipped exFAT: mkfs.exfat (exfatprogs) or mount.exfat-fuse (exfat-fuse) is not" \
            "installed (scripts/install-deps.sh --test installs them)"
    elif [[ ! -c /dev/fuse ]]; then
        echo "skipped exFAT: this system has no FUSE device (/dev/fuse)"
    else
        truncate -s 4M exfat.img
        mkfs.exfat exfat.img >mkfs.log 2>&1 || fail "mkfs.exfat failed: $(cat mkfs.log)"
        mkdir exfat
        # The driver mounts a block device: the image through a loop device.
        if ! loop=$(losetup -f --show exfat.img 2>losetup.log); then
            if grep -qiE 'cannot find an unused loop device|no such file|not permitted' \
                losetup.log; then
                echo "skipped exFAT: no loop device to mount the image on: $(head -1 losetup.log)"
            else
                fail "losetup failed: $(cat losetup.log)"
            fi
        else
            loops+=("$loop")
            if mount.exfat-fuse "$loop" "$scratch/exfat" >mount.log 2>&1; then
                mounts+=("$scratch/exfat")
                race_apart exfat "exFAT through FUSE" "$scratch/exfat"
            elif grep -qiE 'fuse: device not found|permission denied|not permitted' mount.log; then
                echo "skipped exFAT: this system may not mount FUSE: $(head -1 mount.log)"
            else
                fail "mount.exfat-fuse failed: $(cat mount.log)"
            fi
        fi
    fi
fi

for pid in "${pids[@]}"; do
    wait "$pid" || fail "a file system's races ended in error"
done
for counts in "$scratch"/counts.*; do
    read -r r m w l f <"$counts"
    races=$((races + r)) missed=$((missed + m)) window=$((window + w))
    window_lost=$((window_lost + l)) failures=$((failures + f))
done
echo "game saves raced against held calls of editor saves: $races, the write outside the" \
    "held call: $missed; renamed over while the placing rename was held (no exchange):" \
    "$window, lost: $window_lost"
[[ $races -gt 0 ]] || fail "no race was run"
races=$((races + missed))
# A missed window tested nothing; a few on a loaded machine are tolerated, not many.
[[ $((missed * 10)) -le $races ]] || fail "$missed of $races writes missed the held call"
finish
