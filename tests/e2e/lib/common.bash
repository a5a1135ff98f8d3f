# Shared by the end-to-end scripts: a scratch directory and small checks.
# The scripts get REPLAY, DEMO, WINDOW and TEST_DATA from CTest.
set -euo pipefail

: "${REPLAY:?REPLAY must name crewdesk-replay}"
: "${TEST_DATA:?TEST_DATA must name tests/data}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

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
    "$REPLAY" --keys "$keys" "$@"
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
unprivileged() {
    if [[ $(id -u) -eq 0 ]]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
    else
        "$@"
    fi
}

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

# wait_for WHAT COMMAND...: until COMMAND succeeds, for at most ten seconds
wait_for() {
    local what=$1
    shift
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        if "$@"; then
            return 0
        fi
        sleep 0.05
    done
    fail "waited ten seconds for $what"
    return 1
}
