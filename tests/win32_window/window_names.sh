#!/usr/bin/env bash
# The players' names beyond ASCII through crewdesk.exe under Wine, which hands the program
# its command line and a dropped file's path in UTF-16: a save file named by a Windows path
# (Z:\...\café.BSG) or dropped opens under its name, titled as the directory lists it, and
# the save leaves the backup with the last character replaced whole; Łódź is refused in
# one line naming it before any window opens. The same table as the Linux window's
# (tests/e2e/window_names.sh). WINDOW and DEMO name the .exe files; each run has a Wine
# prefix of its own.
# Skipped (77) without Xvfb, xdotool, xwd, python3 or Wine.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/wine_window.bash"
trap 'stop_program; wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; cleanup' EXIT

boot_wine

mkdir -p "$work/names" "$work/start" "$work/elsewhere"
(cd "$work/start" && "$wine_run" "$DEMO" .) >"$work/demo.log" 2>&1 ||
    fail_with_log "$work/demo.log" "crewdesk-demo.exe failed"
demo="$work/start/DEMO.BSG"

start_x 640x480
# The server of Wine's first start may still be ending: one server per prefix, then one
# kept up for all the programs, each of which then starts quickly.
wineserver -w
wineserver -p >"$work/wineserver.log" 2>&1 ||
    fail_with_log "$work/wineserver.log" "wineserver did not start"

cp "$demo" "$work/names/Łódź.BSG"
status=0
(cd "$work/elsewhere" && timeout 30 "$wine_run" "$WINDOW" "$(windows_path "$work/names/Łódź.BSG")") \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "crewdesk.exe Łódź.BSG ended with status $status, not 2: $(cat "$work/err")"
expect_err="crewdesk: $(windows_path "$work/names/Łódź.BSG"): the name Łódź holds Ł, which the file-name prompt does not take"
[ "$(tr -d '\r' <"$work/err")" = "$expect_err" ] || fail "crewdesk.exe Łódź.BSG said: $(cat "$work/err")"
rm "$work/names/Łódź.BSG"
echo "Łódź: refused in one line naming it"

# open_edit_save WAY NAME BACKUP: the campaign NAME.BSG opened WAY (command-line or drop),
# edited and saved; BACKUP.BSG must then hold the campaign as it was.
open_edit_save() {
    local way=$1 name=$2 backup=$3
    rm -rf "$work/names" && mkdir "$work/names"
    cp "$demo" "$work/names/$name.BSG"
    if [ "$way" = command-line ]; then
        start_program "$work/elsewhere" "$(windows_path "$work/names/$name.BSG")"
        type_keys space
    else
        start_program "$work/elsewhere"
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

echo "window names under Wine test passed"
