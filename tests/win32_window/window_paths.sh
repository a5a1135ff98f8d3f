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
source "$here/../e2e/lib/x_server.bash"
source "$here/../e2e/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo.exe}"
command -v wine >/dev/null 2>&1 || skip "wine is not installed"
command -v wineserver >/dev/null 2>&1 || skip "wineserver is not installed"
wine_run="$here/../../cmake/wine-run.sh"

export WINEPREFIX="$work/wine-prefix"
export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
trap 'stop_program; wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; cleanup' EXIT

"$wine_run" --boot >"$work/boot.out" 2>&1 || fail_with_log "$work/boot.out" "Wine did not start"

# A Windows path of a Unix one: Wine's drive Z: is the root.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# start_program DIR [ARGUMENT...]: crewdesk.exe in DIR under Wine, its window found and
# focused.
start_program() {
    local dir=$1
    shift
    (cd "$dir" && exec "$wine_run" "$WINDOW" "$@") >"$work/program.log" 2>&1 &
    program_pid=$!
    window_id=$(timeout 30 xdotool search --sync --name '^CREWDESK' 2>/dev/null | head -n 1)
    [ -n "$window_id" ] || fail "no window named CREWDESK appeared"
    xdotool windowfocus --sync "$window_id" 2>/dev/null || true
}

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
