#!/usr/bin/env bash
# A campaign, and separately its backup, held open by another program the way most hold
# their files (sharing reading and writing, not deletion), so that Windows lets no one
# rename or replace it: crewdesk-replay.exe's save says "Not saved: file in use" on the
# message line, changes no file, and saves once the holder lets go. A campaign held
# sharing nothing, which no one else may even open, is refused at the prompt with "In use
# by another program" and loads once let go.
#   REPLAY DEMO HOLD WINE_RUN come from CTest; HOLD is the holder (hold_file.cpp).
set -euo pipefail
: "${REPLAY:?}" "${DEMO:?}" "${HOLD:?}" "${WINE_RUN:?}"

scratch=$(mktemp -d)
holder=
cleanup() {
    [[ -n $holder ]] && { exec 7>&- || true; wait "$holder" || true; }
    rm -rf "$scratch"
}
trap cleanup EXIT
cd "$scratch"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$WINE_RUN" --boot >boot.log 2>&1 || { cat boot.log >&2; fail "Wine did not start"; }

mkdir game
(cd game && "$WINE_RUN" "$DEMO" . >/dev/null) || fail "crewdesk-demo.exe failed"
mv game/DEMO.BSG demo.bsg

# The message line: the page's row 7, columns 30 to 54, counted from 1 (in characters:
# the page's text is UTF-8).
export LC_ALL=C.UTF-8
message_line() {
    local row
    row=$(sed -n 7p "$1")
    printf '%s' "${row:29:25}"
}

# hold [--exclusive] FILE: the holder keeps game/FILE open until its standard input, our
# descriptor 7, closes; returns once it says it holds the file.
hold() {
    rm -f held held.err
    mkfifo input
    (cd game && exec "$WINE_RUN" "$HOLD" "$@" <../input >../held 2>../held.err) &
    holder=$!
    exec 7>input
    rm input
    for _ in $(seq 300); do
        grep -q held held 2>/dev/null && return
        kill -0 "$holder" 2>/dev/null || fail "the holder ended: $(cat held.err)"
        sleep 0.1
    done
    fail "the holder never held ${*: -1}"
}

let_go() {
    exec 7>&-
    wait "$holder" || fail "the holder failed: $(cat held.err)"
    holder=
}

# save KEYS: the replay in the game's folder, its page in page.txt.
save() {
    (cd game && "$WINE_RUN" "$REPLAY" --keys "$1" --text ../page.txt) \
        >replay.out 2>replay.err || fail "crewdesk-replay.exe failed: $(cat replay.err)"
}

for held_file in 'CAMP1.BSG' 'CAMP}.BSG'; do
    rm -rf game/*
    cp demo.bsg game/CAMP1.BSG
    cp demo.bsg 'game/CAMP}.BSG'
    printf 'x' >>'game/CAMP}.BSG'  # an older backup, told apart from the campaign
    cp 'game/CAMP}.BSG' backup.before
    hold "$held_file"
    save ' CAMP1{Enter}{Down}+{F10}'
    line=$(message_line page.txt)
    [[ $line == 'Not saved: file in use   ' ]] ||
        fail "with $held_file held the message line says '$line'"
    cmp -s game/CAMP1.BSG demo.bsg || fail "with $held_file held the campaign changed"
    cmp -s 'game/CAMP}.BSG' backup.before || fail "with $held_file held the backup changed"
    [[ $(ls game) == $'CAMP1.BSG\nCAMP}.BSG' ]] || fail "with $held_file held: $(ls game)"
    let_go
    # The edits the save could not write were kept for the next run, which takes them.
    save ' CAMP1{Enter}y{F10}'
    line=$(message_line page.txt)
    [[ $line == "$(printf '%25s' '')" ]] || fail "after $held_file was let go: '$line'"
    cmp -s 'game/CAMP}.BSG' demo.bsg || fail "after $held_file was let go: no backup"
    cmp -s game/CAMP1.BSG demo.bsg && fail "after $held_file was let go: no save"
    echo "$held_file held: not saved, in its own words; let go: saved"
done
rm -rf game/*
cp demo.bsg game/CAMP1.BSG
hold --exclusive CAMP1.BSG
save ' CAMP1{Enter}'
line=$(message_line page.txt)
[[ $line == 'In use by another program' ]] || fail "held exclusively, the prompt says '$line'"
let_go
save ' CAMP1{Enter}'
line=$(message_line page.txt)
[[ $line == "$(printf '%25s' '')" ]] || fail "let go, the prompt says '$line'"
grep -q 'Sentimental Sue' page.txt || fail "let go, the campaign does not load"
echo "CAMP1.BSG held exclusively: refused at the prompt, in its own words; let go: loaded"
echo "file in use test passed"
