#!/usr/bin/env bash
# The players' names beyond ASCII through the real window on Linux, whose disks keep names
# in UTF-8: a save file named on the command line or dropped opens under its name (its
# title the name as the disk has it), the save leaves the backup with the last character
# replaced whole and the listed name kept; a name the prompt's code page cannot hold is
# refused in one line naming it, before any window opens. The same table, typed at the
# prompt and under Windows: tests/savefile/file_names_test.cpp, tests/win32_files/.
# Skipped (77) without Xvfb, xdotool, xwd or python3.
source "$(dirname "$0")/lib/x_server.bash"
source "$(dirname "$0")/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

mkdir -p "$work/names" "$work/start" "$work/elsewhere"
"$DEMO" "$work/start" || fail "crewdesk-demo failed"
demo="$work/start/DEMO.BSG"

start_x 640x480

# ------------------------------------------------- refused before any window opens

cp "$demo" "$work/names/Łódź.BSG"
status=0
(cd "$work/elsewhere" && timeout 10 "$WINDOW" "$work/names/Łódź.BSG") >"$work/out" 2>"$work/err" ||
    status=$?
[ "$status" -eq 2 ] || fail "crewdesk Łódź.BSG ended with status $status, not 2"
expect_err="crewdesk: $work/names/Łódź.BSG: the name Łódź holds Ł, which the file-name prompt does not take"
[ "$(cat "$work/err")" = "$expect_err" ] || fail "crewdesk Łódź.BSG said: $(cat "$work/err")"
xdotool search --name '^CREWDESK' >/dev/null 2>&1 && fail "a refused name opened a window"
rm "$work/names/Łódź.BSG"
echo "Łódź: refused in one line naming it, no window"

# ------------------------------------------------- named on the command line and dropped

# open_edit_save WAY NAME BACKUP: the campaign NAME.BSG opened WAY (command-line or drop),
# edited and saved; BACKUP.BSG must then hold the campaign as it was.
open_edit_save() {
    local way=$1 name=$2 backup=$3
    rm -rf "$work/names" && mkdir "$work/names"
    cp "$demo" "$work/names/$name.BSG"
    if [ "$way" = command-line ]; then
        start_program "$work/elsewhere" -- "$work/names/$name.BSG"
        type_keys space
    else
        start_program "$work/elsewhere" -- "$work/start"
        type_keys space
        python3 "$lib/drop_file.py" "$window_id" "$work/names/$name.BSG" ||
            fail "the drop of $name.BSG failed"
    fi
    edit_save_name "$work/names" "$name" "$backup" "$demo" "$way"
}

for way in command-line drop; do
    open_edit_save "$way" café caf}
    open_edit_save "$way" NIÑO NIÑ}
    open_edit_save "$way" ZOË ZO}
    open_edit_save "$way" ÉÇÜÄÅÆÖÑ ÉÇÜÄÅÆÖ}
done

echo "window names test passed"
