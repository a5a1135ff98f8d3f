#!/usr/bin/env bash
# Two real editors at once. On one campaign: the second is refused with "In use by another
# editor " and stays at the prompt, in any case of the name, for as long as the first holds
# the campaign, across the first one's saves; once the first has ended, it loads. On two
# campaigns that share a backup name (CAMP1 and CAMP2 both back up to CAMP}): both save
# over and over at the same time, and each campaign only ever holds its own image.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
mkdir one
cp DEMO.BSG one/DEMO.BSG

piped_start one
piped_keys ' DEMO{Enter}{Down}+'
for typed in DEMO demo; do
    (cd one && replay " $typed{Enter}" --text "$scratch/second.txt" >/dev/null)
    expect_equal "while the first edits, $typed" "In use by another editor " \
        "$(cells second.txt 7 30 25)"
    expect_equal "while the first edits, $typed: the prompt" "░░░░░░░░" "$(cells second.txt 2 22 8)"
done
piped_keys '{F10}'
[[ -e 'one/DEM}.BSG' ]] || fail "the first editor did not save"
(cd one && replay ' DEMO{Enter}' --text "$scratch/second.txt" >/dev/null)
expect_equal "after the first one's save" "In use by another editor " "$(cells second.txt 7 30 25)"
piped_keys '{Esc}n'
piped_end
expect_equal "the first editor" ended "$piped_result"
(cd one && replay ' DEMO{Enter}' --text "$scratch/second.txt" >/dev/null)
expect_equal "once the first has ended" "                         " "$(cells second.txt 7 30 25)"
expect_equal "once the first has ended: the star" "*" "$(cells second.txt 3 21 1)"

# Two campaigns, one backup name: each with its own player, saved 60 times by each editor
# at once.
mkdir two
python3 - DEMO.BSG two <<'PY'
import sys
demo = bytearray(open(sys.argv[1], "rb").read())
for name, player in (("CAMP1.BSG", b"First Campaign"), ("CAMP2.BSG", b"Second Campaign")):
    image = bytearray(demo)
    image[23:41] = player.ljust(18, b"\0")
    open(f"{sys.argv[2]}/{name}", "wb").write(image)
PY
keys=''
for ((i = 0; i < 60; i++)); do
    keys+='+{F10}'
done
(cd two && replay " CAMP1{Enter}{Down}$keys{Esc}n" --events ../first.ev >../first.out) &
first=$!
(cd two && replay " CAMP2{Enter}{Down}$keys{Esc}n" --events ../second.ev >../second.out) &
second=$!
wait "$first" || fail "the editor of CAMP1 failed"
wait "$second" || fail "the editor of CAMP2 failed"
expect_equal "the editor of CAMP1" ended "$(cat first.out)"
expect_equal "the editor of CAMP2" ended "$(cat second.out)"
# saved_events NAME: the events of the load, then of each edit and its save (the tone).
saved_events() {
    echo "title CREWDESK - $1"
    for ((i = 0; i < 60; i++)); do
        printf '%s\n' "title CREWDESK - $1 *" "beep 3000 0.3" "title CREWDESK - $1"
    done
}
expect_equal "CAMP1: every save made" "$(saved_events CAMP1.BSG)" "$(cat first.ev)"
expect_equal "CAMP2: every save made" "$(saved_events CAMP2.BSG)" "$(cat second.ev)"
player() {
    python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[23:41].rstrip(b"\0").decode())' "$1"
}
expect_equal "CAMP1's player" "First Campaign" "$(player two/CAMP1.BSG)"
expect_equal "CAMP2's player" "Second Campaign" "$(player two/CAMP2.BSG)"
expect_equal "CAMP1's length" 822 "$(stat -c %s two/CAMP1.BSG)"
expect_equal "CAMP2's length" 822 "$(stat -c %s two/CAMP2.BSG)"
case $(player 'two/CAMP}.BSG') in
    "First Campaign" | "Second Campaign") ;;
    *) fail "the shared backup holds neither campaign" ;;
esac
expect_equal "files of two editors' saves" "CAMP1.BSG CAMP2.BSG CAMP}.BSG" \
    "$(ls -A two | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
finish
