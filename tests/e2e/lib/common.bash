# Shared by the end-to-end scripts: a scratch directory and small checks.
# The scripts get REPLAY, DEMO, WINDOW and TEST_DATA from CTest.
set -euo pipefail

: "${REPLAY:?REPLAY must name crewdesk-replay}"
: "${TEST_DATA:?TEST_DATA must name tests/data}"

e2e_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d)
# The user's state folder, where the programs keep the recovery of unsaved edits, is never
# the user's own: CTest names one of the build tree for each test (TEST_STATE), emptied
# here. Each run of the runner through replay or piped_start gets a fresh one in it, so
# that no run meets a recovery an earlier run left; a script about recovery shares one
# between its runs by setting STATE_HOME. Other programs get the script's own.
if [[ -n ${TEST_STATE:-} ]]; then
    state_root=$TEST_STATE
    rm -rf "$state_root"
    mkdir -p "$state_root"
    trap 'rm -rf "$scratch"' EXIT
else
    state_root=$(mktemp -d)
    trap 'rm -rf "$scratch" "$state_root"' EXIT
fi
export XDG_STATE_HOME=$state_root/script
# The history of each campaign's versions goes to the data folder: the script's own too.
export XDG_DATA_HOME=$state_root/data
cd "$scratch"

# fresh_state: a new, empty state folder for one run
fresh_state() {
    mktemp -d "$state_root/run.XXXXXX"
}

# require_strace: skips the script (77) where strace is not installed or the system has no
# tracing; strace refused or broken is a failure. A sanitizer build's leak check stops the
# world with ptrace, which a traced process may not use: it is left to the other tests.
require_strace() {
    if ! command -v strace >/dev/null; then
        echo "skipped: strace is not installed (scripts/install-deps.sh --test installs it)"
        exit 77
    fi
    if ! strace -f -o /dev/null true >"$scratch/ptrace.log" 2>&1; then
        if grep -qE 'ENOSYS|Function not implemented' "$scratch/ptrace.log"; then
            echo "skipped: this system does not support tracing: $(head -1 "$scratch/ptrace.log")"
            exit 77
        fi
        echo "FAIL: strace cannot trace here:" >&2
        cat "$scratch/ptrace.log" >&2
        exit 1
    fi
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
}

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
    if [[ "$2" != "$3" ]]; then
        fail "$1: expected [$2], got [$3]"
    fi
}

# replay KEYS [more replay options]: runs in the scratch directory, prints ended/waiting
replay() {
    local keys=$1
    shift
    XDG_STATE_HOME=${STATE_HOME:-$(fresh_state)} "$REPLAY" --keys "$keys" "$@"
}

# row FILE N: line N (1..30) of a text dump
row() {
    sed -n "${2}p" "$1"
}

# cells FILE ROW COLUMN COUNT: COUNT cells of a text dump from COLUMN (1-based)
cells() {
    python3 -c 'import sys
line = open(sys.argv[1], encoding="utf-8").read().split("\n")[int(sys.argv[2]) - 1]
start = int(sys.argv[3]) - 1
print(line[start:start + int(sys.argv[4])])' "$1" "$2" "$3" "$4"
}

finish() {
    if [[ $failures -ne 0 ]]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}

# Permissions hold only for a user without root's power over files. unprivileged CMD...
# runs CMD as that user: "nobody" through setpriv when this runs as root (as CI does), the
# caller itself otherwise. unprivileged_replay sets UNPRIVILEGED_REPLAY to a copy of the
# runner that user may run (the build may lie where it may not look), and opens the
# scratch directory to it; own_unprivileged DIR... gives it the directories.
unprivileged_as=()
if [[ $(id -u) -eq 0 ]]; then
    unprivileged_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
unprivileged() {
    "${unprivileged_as[@]}" "$@"
}
piped_as=()

unprivileged_replay() {
    if [[ $(id -u) -eq 0 ]] && ! command -v setpriv >/dev/null; then
        echo "skipped: no setpriv to drop root's rights with (util-linux)"
        exit 77
    fi
    chmod 755 "$scratch"
    mkdir -p "$scratch/bin"
    cp "$REPLAY" "$scratch/bin/crewdesk-replay"
    chmod 755 "$scratch/bin" "$scratch/bin/crewdesk-replay"
    UNPRIVILEGED_REPLAY=$scratch/bin/crewdesk-replay
}

own_unprivileged() {
    mkdir -p "$@"
    if [[ $(id -u) -eq 0 ]]; then
        chown 65534:65534 "$@"
    fi
}

# A runner that takes its keys as they come (--keys-file -), for acting on the files
# between two keys. piped_start DIR [OPTIONS...] starts it in DIR; piped_keys KEYS sends
# keys and returns once it has acted on them and waits for more, or has ended; piped_end
# closes its input, waits for it to end and leaves its last line in piped_result (it must
# run in the shell that started the runner, not in a $(...)). PIPED_RUNNER overrides the runner
# (a copy another user may run, say) and the array piped_as a command to run it under.
piped_start() {
    local dir=$1
    shift
    piped_fifo=$scratch/keys-$RANDOM.fifo
    mkfifo "$piped_fifo"
    chmod 644 "$piped_fifo"
    local state=${STATE_HOME:-$(fresh_state)}
    (cd "$dir" && XDG_STATE_HOME=$state exec "${piped_as[@]}" "${PIPED_RUNNER:-$REPLAY}" \
        --keys-file - "$@" <"$piped_fifo" >"$piped_fifo.out" 2>"$piped_fifo.err") &
    piped_pid=$!
    exec 7>"$piped_fifo"
}

piped_keys() {
    printf '%s' "$1" >&7
    local tries
    for ((tries = 0; tries < 400; tries++)); do
        if python3 "$e2e_lib/runner_waiting.py" "$piped_pid" \
            "$piped_fifo" 2>/dev/null; then
            # Twice in a row, a moment apart: woken by the keys, it may not be at work yet.
            sleep 0.02
            if python3 "$e2e_lib/runner_waiting.py" "$piped_pid" \
                "$piped_fifo" 2>/dev/null; then
                return 0
            fi
        fi
        sleep 0.025
    done
    fail "the piped runner did not take the keys $1 within twenty seconds"
}

piped_end() {
    exec 7>&-
    wait "$piped_pid" || fail "the piped runner failed: $(cat "$piped_fifo.err")"
    piped_result=$(cat "$piped_fifo.out")
}
