#!/usr/bin/env bash
# Instructions per key, counted by callgrind: crewdesk-replay runs a set-up script and
# then the same script followed by N presses of one key; the difference over N is the
# key's cost through the whole program, start-up and exit left out.
#
#   bench/callgrind_keys.sh BUILD_DIR [N]
#
# Prints "callgrind_NAME INSTRUCTIONS" lines on standard output, and the instructions of
# a run that stops at the title, waiting for its key.
set -euo pipefail

build=${1:?usage: callgrind_keys.sh BUILD_DIR [N]}
# As a full path: the replays run in the work directory.
build=$(cd "$build" 2>/dev/null && pwd) ||
    { echo "callgrind_keys: no directory $1" >&2; exit 1; }
presses=${2:-100}
replay=$build/crewdesk-replay
demo=$build/crewdesk-demo

command -v valgrind >/dev/null || { echo "callgrind_keys: valgrind is not installed" >&2; exit 77; }
work=$(mktemp -d)
# Each run keeps its recovery of unsaved edits in a state folder of its own in the work
# folder, and its history of versions likewise: never the user's, and no run meets the
# question an earlier run's edits leave, nor a history that spares it a write.
fresh_state() {
    XDG_STATE_HOME=$(mktemp -d "$work/state.XXXXXX")
    XDG_DATA_HOME=$(mktemp -d "$work/data.XXXXXX")
    export XDG_STATE_HOME XDG_DATA_HOME
}
trap 'rm -rf "$work"' EXIT
"$demo" "$work"
cd "$work"

# instructions KEYS: the instructions the replay of KEYS executes
instructions() {
    fresh_state
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$replay" --keys "$1" 2>&1 \
        | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

repeat() {
    local text="" i
    for ((i = 0; i < $2; i++)); do text+=$1; done
    printf '%s' "$text"
}

loaded=" DEMO{Enter}"
on_health=$loaded$(repeat "{Down}" 19)
on_decorations=$loaded$(repeat "{Down}" 25)

# measure NAME SETUP KEY [KEYS_PER_REPEAT]: KEY is typed N / KEYS_PER_REPEAT times
measure() {
    local name=$1 setup=$2 key=$3 per=${4:-1}
    local base with
    base=$(instructions "$setup")
    with=$(instructions "$setup$(repeat "$key" $((presses / per)))")
    echo "callgrind_$name $(((with - base) / (presses / per * per)))"
}

measure arrow "$on_health" "{Down}{Up}" 2
measure plus_health "$on_health" "+"
measure p "$loaded" "P"
measure m "$loaded" "M"
measure tab_decorations "$on_decorations" "{Tab}"
# F1 and the Escape that closes the help: one figure for the pair.
measure f1_esc "$loaded" "{F1}{Esc}"
# The whole run up to the title waiting for its key: start-up and the title's drawing.
echo "callgrind_startup_to_title $(instructions "")"
