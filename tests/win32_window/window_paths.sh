#!/usr/bin/env bash
# Every form of a Windows path a player may start crewdesk.exe with under Wine: a device
# path (\\.\Z:\...), one taken as written (\\?\Z:\...), a share (\\crewhost\games\...) and
# its \\?\UNC\ form, relative (..\b17\...), on the drive's current directory (Z:NAME.BSG),
# from the drive's root (\tmp\...) and beyond MAX_PATH. Each opens the campaign, titled by
# its name; the save leaves the campaign and its backup in the campaign's directory. The
# share is one Wine serves from its prefix (dosdevices/unc/SERVER/SHARE), as it serves
# every share; Wine cannot be given a real network server here. WINDOW and DEMO name the
# .exe files; the run has a Wine prefix of its own.
# Skipped (77) without Xvfb, xdotool, xwd, python3 or Wine.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/wine_window.bash"
trap 'stop_program; wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; cleanup' EXIT

boot_wine

mkdir -p "$work/start" "$work/elsewhere" "$work/b17"
(cd "$work/start" && "$wine_run" "$DEMO" .) >"$work/demo.log" 2>&1 ||
    fail_with_log "$work/demo.log" "crewdesk-demo.exe failed"
demo="$work/start/DEMO.BSG"
share="$WINEPREFIX/dosdevices/unc/crewhost/games"
mkdir -p "$share/b17"
long="$work/deep"
for level in a b c d e f; do
    long+="/$(printf "$level%.0s" $(seq 50))"
done
mkdir -p "$long"
[ ${#long} -gt 260 ] || fail "the long directory is only ${#long} characters"

start_x 640x480
wineserver -w
wineserver -p >"$work/wineserver.log" 2>&1 ||
    fail_with_log "$work/wineserver.log" "wineserver did not start"

# open_edit_save WHAT DIR START PATH: CAMP1.BSG in DIR (a Unix path), named PATH on the
# command line of crewdesk.exe started in START, opens, is edited and saved, leaving
# CAMP}.BSG beside it.
open_edit_save() {
    local what=$1 dir=$2 start=$3 path=$4
    rm -f "$dir"/*.BSG
    cp "$demo" "$dir/CAMP1.BSG"
    start_program "$start" "$path"
    type_keys space
    edit_save_name "$dir" CAMP1 'CAMP}' "$demo" "$what ($path)"
    rm -f "$dir"/*.BSG
}

b17=$(windows_path "$work/b17")
open_edit_save "a device path" "$work/b17" "$work/elsewhere" "\\\\.\\$b17\\CAMP1.BSG"
open_edit_save "a path taken as written" "$work/b17" "$work/elsewhere" "\\\\?\\$b17\\CAMP1.BSG"
open_edit_save "a share" "$share/b17" "$work/elsewhere" '\\crewhost\games\b17\CAMP1.BSG'
open_edit_save "a share taken as written" "$share/b17" "$work/elsewhere" \
    '\\?\UNC\crewhost\games\b17\CAMP1.BSG'
open_edit_save "a relative path" "$work/b17" "$work/elsewhere" '..\b17\CAMP1.BSG'
open_edit_save "the drive's current directory" "$work/b17" "$work/b17" 'Z:CAMP1.BSG'
open_edit_save "from the drive's root" "$work/b17" "$work/elsewhere" "${b17#Z:}\\CAMP1.BSG"
open_edit_save "beyond MAX_PATH" "$long" "$work/elsewhere" "$(windows_path "$long")\\CAMP1.BSG"

echo "window paths under Wine test passed"
