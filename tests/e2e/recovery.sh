#!/usr/bin/env bash
# Edits survive a kill: the runner, editing a campaign and waiting for keys, is killed with
# SIGKILL; started again on the campaign it asks "Recover unsaved edits?Y/N", and yes then
# F10 saves the campaign exactly as the killed run would have saved it; no leaves the
# campaign as it was and asks no more. The recovery lives in the user's state folder
# (XDG_STATE_HOME/crewdesk, 0700, the file 0600), never in the game's folder: traced, the
# runs create and rename nothing there but the campaign, its backup and a save's private
# file, and every name they do create elsewhere is under the state folder.
source "$(dirname "$0")/lib/common.bash"
# LeakSanitizer cannot run under strace, which traces the runs below.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
: "${DEMO:?DEMO must name crewdesk-demo}"

edits=' DEMO{Enter}{Right}+{Down}{Down}+'
question='Recover unsaved edits?Y/N'
"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig

# What the killed run would have saved: the same edits and F10, in a folder of its own.
mkdir direct
cp demo.orig direct/DEMO.BSG
(cd direct && replay "$edits{F10}" >/dev/null)
cmp -s direct/DEMO.BSG demo.orig && fail "the edits changed nothing"

tracing=yes
if ! command -v strace >/dev/null; then
    echo "strace is not installed: the runs' file calls are not traced"
    tracing=
fi

# traced NAME KEYS [OPTIONS...]: the runner on the shared state folder, under strace when it
# can, its file calls in NAME.trace
traced() {
    local name=$1 keys=$2
    shift 2
    if [[ -n $tracing ]]; then
        XDG_STATE_HOME=$STATE_HOME strace -f -y -qq -o "$scratch/$name.trace" \
            -e trace=openat,open,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat \
            "$REPLAY" --keys "$keys" "$@"
    else
        XDG_STATE_HOME=$STATE_HOME "$REPLAY" --keys "$keys" "$@"
    fi
}

# check_created TRACE MADE: every name a traced run created or renamed to is the campaign,
# its backup or a save's private file in the game's folder, or lies under the state
# folder or the history's; MADE (yes or no) says whether the run makes any at all
check_created() {
    [[ -n $tracing ]] || return 0
    python3 - "$1" "$scratch/game" "$STATE_HOME" "$2" "$XDG_DATA_HOME/crewdesk" \
        <<'PY' || fail "names made by the run in $1"
import os, re, sys
trace, game, state = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])
expected = sys.argv[4] == "yes"
data = os.path.realpath(sys.argv[5])
allowed = re.compile(r"^(DEMO\.BSG|DEM\}\.BSG|crewdesk-[0-9]+-[0-9]+\.tmp)$")
bad = []
made = 0
for line in open(trace):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if not m or int(m.group(3)) < 0:
        continue
    call, args = m.group(1), m.group(2)
    if call in ("openat", "open") and "O_CREAT" not in args:
        continue
    # The name made: the last path of the call, relative to its descriptor (-y shows the
    # directory a descriptor stands for) or to the current folder, the game's.
    paths = re.findall(r'(?:(\d+)<([^>]*)>|AT_FDCWD), "([^"]*)"', args)
    if call in ("open", "creat", "mkdir", "rename", "link"):
        names = re.findall(r'"([^"]*)"', args)
        where, name = game, names[-1]
    elif paths:
        _, directory, name = paths[-1]
        where = directory or game
    else:
        continue
    path = os.path.normpath(os.path.join(where, name))
    made += 1
    if path == state or path.startswith(state + os.sep):
        continue
    # The history of versions, in the program's data folder.
    if path == data or path.startswith(data + os.sep):
        continue
    if os.path.dirname(path) == game and allowed.match(os.path.basename(path)):
        continue
    bad.append(f"{call}: {path}")
for entry in bad:
    print("made outside the game's own names and the state folder:", entry, file=sys.stderr)
if (made > 0) != expected:
    print(f"the trace shows {made} names made", file=sys.stderr)
sys.exit(1 if bad or (made > 0) != expected else 0)
PY
}

# game_names: what the game's folder holds
game_names() {
    ls -A game | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

for answer in y n; do
    rm -rf game && mkdir game && cp demo.orig game/DEMO.BSG

    # The edits alone, traced, on a state folder of their own: what they make is the
    # recovery there.
    STATE_HOME=$(fresh_state)
    (cd game && traced edited "$edits" >/dev/null)
    check_created edited.trace yes
    [[ -n $(ls -A "$STATE_HOME/crewdesk") ]] || fail "$answer: the traced edits left no recovery"
    expect_equal "$answer: the game's folder after the edits" "DEMO.BSG" "$(game_names)"

    STATE_HOME=$(fresh_state)

    # Edited, waiting for keys, killed.
    piped_start game
    piped_keys "$edits"
    recovery=("$STATE_HOME"/crewdesk/recovery-*.crewdesk)
    [[ -f ${recovery[0]} && ${#recovery[@]} -eq 1 ]] ||
        fail "$answer: no single recovery while the edits wait: $(ls -AR "$STATE_HOME")"
    expect_equal "$answer: the state folder's mode" 700 "$(stat -c %a "$STATE_HOME/crewdesk")"
    expect_equal "$answer: the recovery's mode" 600 "$(stat -c %a "${recovery[0]}")"
    kill -KILL "$piped_pid"
    status=0
    wait "$piped_pid" || status=$?
    exec 7>&-
    expect_equal "$answer: the runner's end" 137 "$status"
    expect_equal "$answer: the game's folder after the kill" "DEMO.BSG" "$(game_names)"
    cmp -s game/DEMO.BSG demo.orig || fail "$answer: the kill changed the campaign"

    # Started again: the question, which other keys do not answer.
    (cd game && traced asked ' DEMO{Enter}x{Down}+' --text "$scratch/asked.txt" \
        >"$scratch/asked.out")
    expect_equal "$answer: the second run" waiting "$(cat asked.out)"
    expect_equal "$answer: the question" "$question" "$(cells asked.txt 7 30 25)"
    check_created asked.trace no

    # The answer, then F10.
    (cd game && traced answered " DEMO{Enter}$answer{F10}" --text "$scratch/answered.txt" \
        --events "$scratch/answered.ev" >/dev/null)
    check_created answered.trace yes
    expect_equal "$answer: the message after the save" "                         " \
        "$(cells answered.txt 7 30 25)"
    if [[ $answer == y ]]; then
        cmp -s game/DEMO.BSG direct/DEMO.BSG ||
            fail "y: the saved campaign is not what the killed run would have saved"
        cmp -s 'game/DEM}.BSG' demo.orig || fail "y: the backup is not the campaign as it was"
        expect_equal "y: the titles" "title CREWDESK - DEMO.BSG *|title CREWDESK - DEMO.BSG" \
            "$(grep '^title' answered.ev | paste -sd '|')"
        expect_equal "y: the game's folder" "DEMO.BSG DEM}.BSG" "$(game_names)"
    else
        # F10 saves the campaign unchanged: its backup is the campaign as it was too.
        cmp -s game/DEMO.BSG demo.orig || fail "n: the campaign changed"
        expect_equal "n: the titles" "title CREWDESK - DEMO.BSG" \
            "$(grep '^title' answered.ev | paste -sd '|')"
    fi
    expect_equal "$answer: the state folder after the answer and the save" "" \
        "$(ls -A "$STATE_HOME/crewdesk")"

    # Asked no more.
    (cd game && replay ' DEMO{Enter}' --text "$scratch/again.txt" >/dev/null)
    expect_equal "$answer: the run after" "                         " "$(cells again.txt 7 30 25)"
done

finish
