#!/usr/bin/env bash
# The window measured on a virtual X server: start-up to the first presented frame and
# the peak resident size then, each beside the floor of this machine (a minimal SDL2
# program, bench/sdl_floor.cpp, started alternately with it in the same run); the
# wake-ups (voluntary context switches of all its threads) and processor time while it
# idles on the roster screen; key-to-present latency; the peak resident size of the
# window after a session and of crewdesk-replay.
#
#   bench/window_bench.sh BUILD_DIR [IDLE_SECONDS]
#
# Prints one "name value" line per figure on standard output, notes on standard error.
# Needs Xvfb and xdotool; exits 77 without them.
set -euo pipefail

build=${1:?usage: window_bench.sh BUILD_DIR [IDLE_SECONDS]}
# As a full path: the programs are started from the work directory.
build=$(cd "$build" 2>/dev/null && pwd) ||
    { echo "window_bench: no directory $1" >&2; exit 1; }
idle_seconds=${2:-30}
window=$build/crewdesk
floor=$build/bench/crewdesk_sdl_floor
replay=$build/crewdesk-replay
demo=$build/crewdesk-demo
startup_runs=7

note() { echo "window_bench: $*" >&2; }
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { note "$tool is not installed"; exit 77; }
done
for program in "$window" "$replay" "$demo" "$floor"; do
    [ -x "$program" ] || { note "no program at $program"; exit 1; }
done

work=$(mktemp -d)
# The runs keep their recoveries of unsaved edits in the work folder, not the user's.
export XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data  # the history of versions, never the user's either
xvfb_pid=""
program_pid=""
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$demo" "$work"

# A desktop of the usual size: the page opens at twice its size.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 10 display_number <"$work/display" || true
[ -n "$display_number" ] || { cat "$work/xvfb.log" >&2; note "Xvfb did not start"; exit 77; }
export DISPLAY=":$display_number"
export CREWDESK_LATENCY_LOG=1

# start_window LOG: starts the window in the work directory, its standard error in LOG,
# and writes the wall clock of the moment before the exec to LOG.start.
start_window() {
    local log=$1
    (
        cd "$work"
        echo "$EPOCHREALTIME" >"$log.start"
        exec "$window" 2>"$log"
    ) &
    program_pid=$!
}

# wait_for_line LOG PATTERN: until the log holds the pattern (10 s at most).
wait_for_line() {
    for _ in $(seq 1000); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.01
    done
    cat "$1" >&2
    note "no \"$2\" from the window"
    exit 1
}

stop_window() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

# ---------------------------------------------------------------- start-up, beside the floor
# milliseconds_to_first_frame LOG: milliseconds from LOG.start (the moment before the exec) to the
# first present the log reports.
milliseconds_to_first_frame() {
    python3 - "$1" <<'PY'
import re, sys
start = float(open(sys.argv[1] + ".start").read().replace(",", "."))
match = re.search(r"first frame presented.* at (\d+\.\d+) s since the epoch", open(sys.argv[1]).read())
print("%.1f" % ((float(match.group(1)) - start) * 1000))
PY
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

startups=()
window_peaks=()
floor_startups=()
floor_peaks=()
window_size=""
for run in $(seq "$startup_runs"); do
    log=$work/startup$run.log
    start_window "$log"
    wait_for_line "$log" "first frame presented"
    startups+=("$(milliseconds_to_first_frame "$log")")
    window_peaks+=("$(awk '/^VmHWM/ { print $2 }' "/proc/$program_pid/status")")
    stop_window
    sleep 0.3  # neither is timed while the X server tidies up after the other
    # The floor opens a window of the size the editor's opened at.
    window_size=$(sed -n 's/.*window surface [^ ]* \([0-9]*\)x\([0-9]*\),.*/\1 \2/p' "$work/startup1.log")
    log=$work/floor$run.log
    # Started as the window is: the clock read, then the exec.
    # shellcheck disable=SC2086
    (echo "$EPOCHREALTIME" >"$log.start" && exec "$floor" $window_size 2>"$log") ||
        { cat "$log" >&2; note "the floor program failed"; exit 1; }
    floor_startups+=("$(milliseconds_to_first_frame "$log")")
    floor_peaks+=("$(awk '/VmHWM/ { print $3 }' "$log")")
    sleep 0.3
done
note "start-up runs (ms): window ${startups[*]}; floor ${floor_startups[*]}"
note "peak resident size at the first frame (kB): window ${window_peaks[*]}; floor ${floor_peaks[*]}"
display=$(sed -n "s/^crewdesk: display //p" "$work/startup1.log")
echo "display ${display:-unknown}"
echo "startup_ms $(printf '%s\n' "${startups[@]}" | median)"
echo "floor_startup_ms $(printf '%s\n' "${floor_startups[@]}" | median)"
echo "startup_peak_rss_mb $(printf '%s\n' "${window_peaks[@]}" | median | awk '{ printf "%.1f", $1 / 1024 }')"
echo "floor_peak_rss_mb $(printf '%s\n' "${floor_peaks[@]}" | median | awk '{ printf "%.1f", $1 / 1024 }')"

# ---------------------------------------------------------------- the roster screen
log=$work/session.log
start_window "$log"
wait_for_line "$log" "first frame presented"
window_id=$(timeout 10 xdotool search --sync --all --pid "$program_pid" --name CREWDESK | head -n 1)
[ -n "$window_id" ] || { note "no window named CREWDESK"; exit 1; }
xdotool key --window "$window_id" space
sleep 0.3
xdotool type --window "$window_id" --delay 20 DEMO
xdotool key --window "$window_id" Return
sleep 1

# Idle: utime + stime of all the process's threads, in clock ticks, and the times any of
# its threads gave up the processor to wait (voluntary context switches): each is a
# wake-up. A thread that ended meanwhile (the sound's) would take its count along, so
# the threads are counted before and after, and must be the same ones.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
threads() { ls "/proc/$program_pid/task" | sort | tr '\n' ' '; }
wakeups() { cat /proc/"$program_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
sleep 3  # past the quiet time after which an open sound device closes
ticks_per_second=$(getconf CLK_TCK)
threads_before=$(threads)
cpu_before=$(cpu_ticks)
wakeups_before=$(wakeups)
sleep "$idle_seconds"
cpu_after=$(cpu_ticks)
wakeups_after=$(wakeups)
[ "$(threads)" = "$threads_before" ] || note "its threads changed while idle: $threads_before -> $(threads)"
echo "idle_seconds $idle_seconds"
echo "idle_threads $(echo $threads_before | wc -w)"
echo "idle_wakeups $((wakeups_after - wakeups_before))"
awk -v t="$((cpu_after - cpu_before))" -v hz="$ticks_per_second" -v s="$idle_seconds" \
    'BEGIN { printf "idle_cpu_percent %.3f\n", 100 * t / hz / s }'
awk -v w="$((wakeups_after - wakeups_before))" -v s="$idle_seconds" \
    'BEGIN { printf "idle_wakeups_per_second %.1f\n", w / s }'

# Keys one at a time, well apart, as a user types them: the star down to Health, "+",
# on to Decorations, Tab, the two selectors, back up, and the help opened and closed
# (when there is a help to close: else Escape would ask to save).
(cd "$work" && "$replay" --keys " DEMO{Enter}{F1}" --text help.txt >/dev/null)
has_help=$(grep -c "Manual:" "$work/help.txt" || true)
sequence=()
for _ in 1 2 3; do
    for _ in $(seq 19); do sequence+=(Down); done
    for _ in $(seq 5); do sequence+=(plus); done
    for _ in $(seq 6); do sequence+=(Down); done
    for _ in $(seq 5); do sequence+=(Tab); done
    for _ in $(seq 5); do sequence+=(p m); done
    for _ in $(seq 25); do sequence+=(Up); done
    if [ "$has_help" -gt 0 ]; then
        for _ in $(seq 3); do sequence+=(F1 Escape); done
    fi
done
note "typing ${#sequence[@]} keys"
xdotool key --window "$window_id" --delay 40 "${sequence[@]}"
sleep 0.5

peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$program_pid/status")
echo "window_peak_rss_mb $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }')"

xdotool key --window "$window_id" Escape
sleep 0.2
xdotool key --window "$window_id" n 2>/dev/null || true  # it ends on the key press
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
wait "$program_pid" 2>/dev/null || true
program_pid=""
summary=$(grep "key to present" "$log" || true)
[ -n "$summary" ] || { cat "$log" >&2; note "the window printed no latency summary"; exit 1; }
note "${summary#crewdesk: }"
echo "$summary" | sed -E 's/.*: ([0-9]+) keys, p50 ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms.*/latency_keys \1\nlatency_p50_ms \2\nlatency_p99_ms \3\nlatency_max_ms \4/'

# ---------------------------------------------------------------- crewdesk-replay
# A long session: every kind of key, a few hundred times.
keys=" DEMO{Enter}"
for _ in $(seq 10); do
    keys+="{Down}{Down}{Down}++{Tab}PM{F1}{Down}{Esc}{Up}{Up}{Up}"
done
replay_kb=$(cd "$work" && /usr/bin/time -f "%M" "$replay" --keys "$keys" --png out.png \
    --text out.txt 2>&1 >/dev/null | tail -n 1)
echo "replay_peak_rss_mb $(awk -v k="$replay_kb" 'BEGIN { printf "%.1f", k / 1024 }')"
