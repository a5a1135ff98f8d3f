#!/usr/bin/env bash
# The history of a campaign's versions through the real programs: runs of crewdesk-replay
# one after another, with the game saving between them, keep each image loaded or put
# aside in the user's data folder (XDG_DATA_HOME/crewdesk/history, 0700, the file 0600) and
# nothing in the game's; crewdesk-replay --history lists them (as crewdesk --history does,
# with no display), --restore N gives each back byte for byte with the backup of what it
# replaced, and each refusal has its exit status. A history folder that cannot be made
# changes nothing of the session but the message line, which says so once.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

export XDG_DATA_HOME=$scratch/data
history_folder=$XDG_DATA_HOME/crewdesk/history
"$DEMO" . >/dev/null
cp DEMO.BSG orig.bsg

# Three sessions: an edit saved (what it put aside was loaded, kept already), another
# saved, then the game's save loaded and left; each with its own clock.
(replay ' DEMO{Enter}{Right}+{F10}{Esc}n' --clock 1767225600,60 >/dev/null)
cp DEMO.BSG a.bsg
(replay ' DEMO{Enter}{Down}+{F10}{Esc}n' --clock 1767229200,60 >/dev/null)
python3 -c '
import sys
image = bytearray(open("DEMO.BSG", "rb").read())
image[-1] ^= 0x5A
open("DEMO.BSG", "wb").write(image)'
cp DEMO.BSG g.bsg
(replay ' DEMO{Enter}{Esc}n' --clock 1767232800,-300 >/dev/null)

expect_equal "the game's folder" "DEMO.BSG DEM}.BSG a.bsg g.bsg orig.bsg" \
    "$(ls -A | grep -v '^data$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
kept=("$history_folder"/history-*.crewdesk)
[[ ${#kept[@]} -eq 1 && -f ${kept[0]} ]] || fail "no single history file: $(ls -AR "$XDG_DATA_HOME")"
expect_equal "the history folder's mode" 700 "$(stat -c %a "$history_folder")"
expect_equal "the history file's mode" 600 "$(stat -c %a "${kept[0]}")"

status=0
"$REPLAY" --history DEMO.BSG >listed.txt 2>listed.err || status=$?
expect_equal "--history's status" 0 "$status"
expect_equal "the listing" \
"1  2026-01-01 01:00:00 +01:00  loaded              plane
2  2026-01-01 02:00:00 +01:00  loaded              plane
3  2025-12-31 21:00:00 -05:00  loaded              same as now" "$(cat listed.txt)"
expect_equal "--history's errors" "" "$(cat listed.err)"

# The window's program answers the same with no display, opening no window.
if [[ -n ${WINDOW:-} ]]; then
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$WINDOW" --history "$scratch/DEMO.BSG" >window.txt ||
        status=$?
    expect_equal "crewdesk --history's status" 0 "$status"
    cmp -s window.txt listed.txt || fail "crewdesk --history lists otherwise: $(cat window.txt)"
fi

# Every version put back, newest first: the image kept, the one it replaced the backup
# (and in the history, when it is not the newest kept: version 2's restore keeps version
# 3, kept already; version 1's keeps version 2's image again, as version 4).
versions=(orig.bsg a.bsg g.bsg)
for number in 3 2 1; do
    cp DEMO.BSG before.bsg
    status=0
    "$REPLAY" --restore "$number" DEMO.BSG >restored.txt 2>&1 || status=$?
    expect_equal "--restore $number's status" 0 "$status"
    if [[ $number == 3 ]]; then
        grep -q "is the campaign already; nothing saved" restored.txt ||
            fail "restoring the campaign as it is: $(cat restored.txt)"
        continue
    fi
    grep -q "version $number (.*) put in place; what it replaced is in DEM}.BSG" restored.txt ||
        fail "--restore $number says: $(cat restored.txt)"
    cmp -s DEMO.BSG "${versions[number - 1]}" || fail "version $number is not given back whole"
    cmp -s 'DEM}.BSG' before.bsg || fail "version $number's backup is not what it replaced"
done

# Refusals, each with its status, changing nothing.
cp DEMO.BSG OTHER.BSG
cp DEMO.BSG now.bsg
refused() {
    local what=$1 expected=$2 says=$3
    shift 3
    local status=0
    "$REPLAY" "$@" >refused.out 2>refused.err || status=$?
    expect_equal "$what: status" "$expected" "$status"
    grep -qF -- "$says" refused.err || fail "$what says: $(cat refused.err)"
    cmp -s DEMO.BSG now.bsg || fail "$what changed the campaign"
}
refused "no history" 3 "OTHER.BSG: no history is kept" --history OTHER.BSG
refused "no such version" 4 "no version 9; the history holds 1 to 4" --restore 9 DEMO.BSG
refused "no number" 4 "'two' is no version number" --restore two DEMO.BSG
refused "not a save file" 2 "not a directory or a *.BSG file" --history listed.txt
refused "keys beside" 2 "run no keys" --history DEMO.BSG --keys ' '

piped_start .
piped_keys ' DEMO{Enter}'
refused "held by another editor" 5 "in use by another editor" --restore 1 DEMO.BSG
status=0
"$REPLAY" --history DEMO.BSG >held.txt || status=$?
expect_equal "--history while another editor holds it" 0 "$status"
piped_keys '{Esc}n'
piped_end

# A history folder that cannot be made: the session as it would be, said once.
(cd "$scratch" && mkdir -p plain blocked && cp orig.bsg plain/DEMO.BSG && cp orig.bsg blocked/DEMO.BSG)
keys=' DEMO{Enter}{Right}+{F10}{Down}+{F10}'
(cd plain && XDG_DATA_HOME=$scratch/plain-data replay "$keys" --text ../plain.txt \
    --events ../plain.ev >/dev/null)
printf 'a file, not a folder' >blocking
(cd blocked && XDG_DATA_HOME=$scratch/blocking replay "$keys" --text ../blocked.txt \
    --events ../blocked.ev >/dev/null)
cmp -s plain/DEMO.BSG blocked/DEMO.BSG || fail "a history not kept changed the save"
cmp -s 'plain/DEM}.BSG' 'blocked/DEM}.BSG' || fail "a history not kept changed the backup"
cmp -s plain.ev blocked.ev || fail "a history not kept changed the tones or titles"
expect_equal "the page but the message line" "$(sed 7d plain.txt)" "$(sed 7d blocked.txt)"
(cd blocked && XDG_DATA_HOME=$scratch/blocking replay ' DEMO{Enter}' --text ../shown.txt >/dev/null)
expect_equal "the message after a load" "History not kept         " "$(cells shown.txt 7 30 25)"
expect_equal "the message after the saves (said once)" "                         " \
    "$(cells blocked.txt 7 30 25)"

finish
