#!/usr/bin/env bash
# Left clicks on the window through a real X server, the page at twice the size and
# letterboxed in a larger window: a click on a line's label moves the star there and +
# then changes that line; a click on the black border or on a frame changes nothing; a
# click while the save question is asked answers nothing. Each checked against the page
# crewdesk-replay shows for the same keys with {Click:R,C}, pixel for pixel.
# Skipped (77) without Xvfb, xdotool, xwd or python3.
source "$(dirname "$0")/lib/x_server.bash"
source "$(dirname "$0")/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

mkdir -p "$work/window" "$work/replay"
(cd "$work/window" && "$DEMO" .) || fail "crewdesk-demo failed"
cp "$work/window/DEMO.BSG" "$work/replay/DEMO.BSG"

start_x 1600x1200
start_program "$work/window"
expect_geometry 1280x960
# Larger than twice the page: scale 2, the page 110 pixels from the left, 70 from the top.
# Moved to the screen's corner first, so that the whole window is on the screen to capture.
xdotool windowmove --sync "$window_id" 0 0 2>/dev/null || true
xdotool windowsize --sync "$window_id" 1500 1100 2>/dev/null || true
expect_geometry 1500x1100
left=110
top=70

# click_at X Y: a left click at that pixel of the window.
click_at() {
    xdotool mousemove --window "$window_id" "$1" "$2" click 1 || fail "xdotool could not click at $1,$2"
    sleep 0.1
}

# click_cell ROW COLUMN: a left click in the middle of that text cell (from 0).
click_cell() {
    click_at $((left + 2 * (8 * $2 + 4))) $((top + 2 * (16 * $1 + 8)))
}

# expect_page WHAT KEYS: the window shows the page the replay shows after KEYS, run on a
# fresh copy of the campaign with a state folder of its own (an earlier replay's unsaved
# edits would be offered back).
expect_page() {
    capture "$work/shown.xwd"
    rm -rf "$work/replayed" "$work/replay-state"
    cp -r "$work/replay" "$work/replayed"
    (cd "$work/replayed" && XDG_STATE_HOME="$work/replay-state" "$REPLAY" --keys "$2" \
        --png "$work/expected.png") >"$work/replay.log" 2>&1 ||
        fail_with_log "$work/replay.log" "crewdesk-replay failed"
    compare_page "$work/shown.xwd" "$work/expected.png" "$1"
}

type_keys space D E M O Return
expect_title "CREWDESK - DEMO.BSG"
click_cell 20 3 # on "Health"
click_at 50 500  # the black border, left of the page's row 15
click_cell 7 20  # the frame below the header
type_keys plus
expect_page "a click on Health, then +" " DEMO{Enter}{Click:20,3}+"
expect_title "CREWDESK - DEMO.BSG *"

type_keys Escape
click_cell 20 3
click_cell 2 10
expect_page "clicks at the save question" " DEMO{Enter}{Click:20,3}+{Esc}"
kill -0 "$program_pid" 2>/dev/null || fail "a click at the save question ended the program"
type_keys n
expect_end 0 "N after the clicks"
cmp -s "$work/window/DEMO.BSG" "$work/replay/DEMO.BSG" || fail "the campaign was saved"
echo "clicks: the star moved to the line clicked, nothing else answered, as the replay shows"
