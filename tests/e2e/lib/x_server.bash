# Shared by the window tests: an X server of their own, the program in it, and a
# cleanup that always stops both. The sourcing script sets WINDOW (and may set
# wm_pid for a window manager it starts).
set -u

skip() {
    echo "skipped: $*"
    exit 77
}

fail() {
    echo "FAIL: $*"
    if [ -s "${work:-}/program.log" ]; then
        echo "--- the program's output:"
        cat "$work/program.log"
    fi
    exit 1
}

# fail_with_log LOG WHAT: a helper process failed; its log says why.
fail_with_log() {
    echo "--- $1:"
    cat "$1" 2>/dev/null
    shift
    fail "$@"
}

[ -n "${WINDOW:-}" ] || skip "WINDOW does not name the crewdesk program (built without the window?)"
[ -x "$WINDOW" ] || fail "no program at $WINDOW: the build did not make it"
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
program_pid=""
window_id=""

stop_program() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -9 "$program_pid" 2>/dev/null
        wait "$program_pid" 2>/dev/null
    fi
    program_pid=""
}

stop_x() {
    stop_program
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        wm_pid=""
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    fi
}

cleanup() {
    stop_x
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# start_x WIDTHxHEIGHT: an X server of its own on a free display, answering.
start_x() {
    rm -f "$work/display"
    mkfifo "$work/display" || fail "cannot make a pipe in $work"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local number=""
    read -r -t 20 number <"$work/display" || true
    [ -n "$number" ] || fail_with_log "$work/xvfb.log" "Xvfb gave no display number"
    export DISPLAY=":$number"
    local size
    size=$(xdotool getdisplaygeometry 2>>"$work/xvfb.log") ||
        fail_with_log "$work/xvfb.log" "Xvfb on $DISPLAY does not answer"
    [ "$size" = "${1/x/ }" ] || fail_with_log "$work/xvfb.log" "Xvfb's screen is $size, not $1"
}

# start_window_manager: evilwm on the X server, once it manages windows; the caller
# checks that evilwm is installed. The font is the X server's built-in one: evilwm's
# default comes from a font package a bare X server need not have.
start_window_manager() {
    evilwm -fn fixed >"$work/wm.log" 2>&1 &
    wm_pid=$!
    # A window manager that has taken over answers for the current desktop.
    for _ in $(seq 100); do
        kill -0 "$wm_pid" 2>/dev/null || fail_with_log "$work/wm.log" "evilwm ended at start"
        xdotool get_desktop >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail_with_log "$work/wm.log" "evilwm did not take over the X server within 10 seconds"
}

