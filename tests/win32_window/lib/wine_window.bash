# What the tests of crewdesk.exe's window under Wine share, sourced after setting `here`
# to the test's folder: the X server's and the window's libraries of the Linux tests, the
# skip without Wine, the run's own Wine prefix, the Windows path of a Unix one, and
# start_program for the Wine window. DEMO must name crewdesk-demo.exe.
source "$here/../e2e/lib/x_server.bash"
source "$here/../e2e/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo.exe}"
command -v wine >/dev/null 2>&1 || skip "wine is not installed"
command -v wineserver >/dev/null 2>&1 || skip "wineserver is not installed"
wine_run="$here/../../cmake/wine-run.sh"

export WINEPREFIX="$work/wine-prefix"
export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8

# boot_wine: Wine's first start in the prefix, with its log when it fails.
boot_wine() {
    "$wine_run" --boot >"$work/boot.out" 2>&1 || fail_with_log "$work/boot.out" "Wine did not start"
}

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
