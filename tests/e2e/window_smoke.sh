#!/usr/bin/env bash
# The window comes up on an X server, shows the start-up frames in their palette
# colours, takes keys and ends on Escape at the file-name prompt. Skipped (77) without
# the X tools.
source "$(dirname "$0")/lib/x_server.bash"

start_x 1280x1024

cd "$work" || fail "no temporary directory"
# Under the sanitizer build the system's X and D-Bus libraries leak a few bytes at exit,
# from frames LeakSanitizer cannot name; our own leaks are caught by the other tests.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    SDL_AUDIODRIVER=dummy "$WINDOW" >"$work/program.log" 2>&1 &
program_pid=$!

window_id=$(timeout 10 xdotool search --sync --name CREWDESK 2>/dev/null | head -n 1)
[ -n "$window_id" ] || { cat "$work/program.log"; fail "no window named CREWDESK appeared"; }

# One key passes a title screen, should there be one; then the frames stand.
sleep 0.5
xdotool key --window "$window_id" space
sleep 0.5
xwd -silent -id "$window_id" -out "$work/window.xwd" || fail "could not capture the window"

PYTHONPATH="$lib" python3 - "$work/window.xwd" <<'PY' || fail "the captured window does not show the start-up frames"
import sys
from pages import read_xwd

width, height, rows = read_xwd(sys.argv[1])
colours = {pixel for row in rows for pixel in row}
print("%dx%d window, %d colours" % (width, height, len(colours)))
if colours <= {(0, 0, 0)}:
    sys.exit("the window is all black")
# The four rings of the frames, 6-bit palette values scaled to 8 bits.
frame_colours = {(69, 20, 0), (109, 40, 0), (150, 61, 0), (190, 81, 0)}
missing = frame_colours - colours
if missing:
    sys.exit("frame colours missing: %s" % sorted(missing))
PY

# At the file-name prompt there is nothing to save: Escape alone ends the program. (Its
# key's release may find the window gone, which xdotool reports as an error.)
xdotool key --window "$window_id" Escape 2>/dev/null
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end within 5 seconds of Escape at the file-name prompt"
fi
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status"; }
echo "window smoke test passed"
