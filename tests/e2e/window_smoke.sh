#!/usr/bin/env bash
# The window comes up on an X server, shows the start-up frames in their palette
# colours, takes keys and ends on Escape then N. Skipped (77) without the X tools.
set -u

skip() {
    echo "skipped: $*"
    exit 77
}

fail() {
    echo "FAIL: $*"
    exit 1
}

[ -n "${WINDOW:-}" ] || skip "WINDOW does not name the crewdesk program (built without the window?)"
[ -x "$WINDOW" ] || skip "no program at $WINDOW"
for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -9 "$program_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/display" || fail "cannot make a pipe in $work"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 10 display_number <"$work/display" || true
[ -n "$display_number" ] || { cat "$work/xvfb.log"; skip "Xvfb did not start"; }
export DISPLAY=":$display_number"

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

python3 - "$work/window.xwd" <<'PY' || fail "the captured window does not show the start-up frames"
import struct
import sys

data = open(sys.argv[1], "rb").read()
# The XWD header: 25 32-bit big-endian fields, then the window name, then the colour
# map (12 bytes an entry), then the pixels.
fields = struct.unpack(">25I", data[:100])
(header_size, _version, _format, depth, width, height, _xoffset, byte_order, _unit,
 _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask, green_mask,
 blue_mask, _bits_per_rgb, _map_entries, colour_count) = fields[:20]
if bits_per_pixel != 32 or depth != 24:
    sys.exit("unexpected capture: %d bits per pixel, depth %d" % (bits_per_pixel, depth))
pixels = data[header_size + 12 * colour_count:]
endian = "<" if byte_order == 0 else ">"

def shift_of(mask):
    return (mask & -mask).bit_length() - 1

shifts = [(red_mask, shift_of(red_mask)), (green_mask, shift_of(green_mask)),
          (blue_mask, shift_of(blue_mask))]
colours = set()
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
    for (value,) in struct.iter_unpack(endian + "I", row):
        colours.add(tuple((value & mask) >> shift for mask, shift in shifts))
print("%dx%d window, %d colours" % (width, height, len(colours)))
if colours <= {(0, 0, 0)}:
    sys.exit("the window is all black")
# The four rings of the frames, 6-bit palette values scaled to 8 bits.
frame_colours = {(69, 20, 0), (109, 40, 0), (150, 61, 0), (190, 81, 0)}
missing = frame_colours - colours
if missing:
    sys.exit("frame colours missing: %s" % sorted(missing))
PY

# Escape asks whether to save and N ends the program; at a file-name prompt Escape
# ends it at once and the N goes nowhere.
xdotool key --window "$window_id" Escape
sleep 0.3
xdotool key --window "$window_id" n 2>/dev/null
for _ in $(seq 50); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end within 5 seconds of Escape and N"
fi
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status"; }
echo "window smoke test passed"
