#!/usr/bin/env bash
# crewdesk-replay as a process: its command line, its exit codes and the files it writes.
# What the pages hold is checked in GoogleTest (tests/program/startup_screens_test.cpp,
# against the same golden files); here the runner must write exactly those pages.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

# Usage errors exit 2 with a message and run nothing.
for bad in "--keys {Nope}" "--keys {Enter" "--keys {Char:300}" "--keys {Click:30,0}" "--frobnicate" \
    "--png"; do
    set +e
    # shellcheck disable=SC2086
    "$REPLAY" $bad >out.txt 2>err.txt
    status=$?
    set -e
    expect_equal "exit status of '$bad'" 2 "$status"
    [[ -s err.txt ]] || fail "no message on standard error for '$bad'"
done

# The title, waiting for its key, as a PNG.
expect_equal "waiting at the title" waiting "$(replay '' --png title.png)"
cmp -s "$TEST_DATA/title.png" title.png || fail "--png does not write the title of tests/data"

# The start-up screen after the title: its text, its colours, and no tone.
expect_equal "last line" waiting "$(replay ' ' --text start.txt --colours start.col \
    --events start.ev)"
cmp -s "$TEST_DATA/startup.txt" start.txt || fail "--text does not write the start-up text"
cmp -s "$TEST_DATA/startup.colours" start.col || fail "--colours does not write its colours"
[[ ! -s start.ev ]] || fail "tones at start-up"

# The events: each tone and each change of the title, in order.
"$DEMO" . >/dev/null
replay ' DEMO{Enter}{Right}+-+{F10}' --events edit.ev >/dev/null
expect_equal "the events of an edit and a save" "title CREWDESK - DEMO.BSG
title CREWDESK - DEMO.BSG *
title CREWDESK - DEMO.BSG
title CREWDESK - DEMO.BSG *
beep 3000 0.3
title CREWDESK - DEMO.BSG" "$(cat edit.ev)"

# What a screen reader is told after each key that changed the page, in the page's words:
# the title, the prompt with what is typed, a message, the starred line's label and value
# (a move, a change), the manual and the line scrolled into it, a question.
"$DEMO" . >/dev/null
replay ' DEM{Enter}{Bksp}demo{Enter}{Right}+{Down}{F1}{Down}{Esc}{Esc}' --spoken edit.sp >/dev/null
expect_equal "what a screen reader is told" "for Microprose 'B17 Flying Fortress' \
CREWDESK is free software, provided as it is and without any warranty. \
This program is not made or endorsed by the publisher of the game. \
Keep copies of your save files before you edit them with CREWDESK.
File *.BSG
File *.BSG, D
File *.BSG, DE
File *.BSG, DEM
Save file not found. File *.BSG
File *.BSG, d
File *.BSG, de
File *.BSG, dem
File *.BSG, demo
Player, Ray Whitmore
Status, Operational
Status, Tour completed
Insignia n°, 3
Manual: This program allows you to repair any damage that will happen to your plane \
and improve the characteristics of your crew. Changing other attributes as faces or first \
names is also possible to make the games easier to play (Some crew members may be \
confused because of their likeness). It checks that data
will not cause the game to hang due to excessive values.
Save ? Y/N" "$(cat edit.sp)"

# A key file does the same as --keys; Escape at the prompt ends the program.
printf ' DE{Esc}\n' >keys.txt
expect_equal "ended by Escape" ended "$("$REPLAY" --keys-file keys.txt)"

# --keys-file -: the keys of standard input are acted on as they arrive, a named key cut
# between two writes included; the end of the input stops the run as a used-up script.
# Each piece is written only once the runner has read the one before and waits in a read
# of its input again (piped_keys), so each comes to it in a read of its own.
"${DEMO:?DEMO must name crewdesk-demo}" . >/dev/null
piped_start . --text piped.txt
for piece in ' DE' 'MO{En' 'ter}{Down}+{F1' '0}'; do
    piped_keys "$piece"
done
[[ -e 'DEM}.BSG' ]] || fail "keys still arriving did not save"
kill -0 "$piped_pid" 2>/dev/null || fail "the runner did not wait for more keys"
piped_keys '{Esc}'
piped_end
expect_equal "piped run" waiting "$piped_result"
expect_equal "the question the last piped key asked" "Save ? Y/N       " \
    "$(cells piped.txt 7 30 17)"
printf ' DEMO{Ent' | "$REPLAY" --keys-file - >cut.out 2>cut.err && fail "a cut key was taken"
[[ -s cut.err ]] || fail "no message for a key cut by the end of the input"

# A directory the runner may not read: a message and exit 1. Root reads every directory,
# so this runs as a user without that power.
unprivileged_replay
own_unprivileged closed
chmod 300 closed
status=0
(cd closed && unprivileged "$UNPRIVILEGED_REPLAY" --keys ' ' >../closed.out 2>../closed.err) ||
    status=$?
expect_equal "exit status in a directory that cannot be read" 1 "$status"
grep -q "current directory" closed.err || fail "no clear message: $(cat closed.err)"

finish
