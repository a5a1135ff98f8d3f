#!/usr/bin/env bash
# A whole session typed into the window through a real X server, checked against
# crewdesk-replay running the same keys: the captured window must show the replay's
# page pixel for pixel and leave the same files behind. Then, at twice the size: the
# page stays sharp, holding + repeats, the close button asks the save question (a second
# close leaves it up); and, when a window manager is at hand, Alt+Enter goes fullscreen
# and back.
# Skipped (77) without Xvfb, xdotool, xwd or python3.
source "$(dirname "$0")/lib/x_server.bash"
source "$(dirname "$0")/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

# ---------------------------------------------------------------- the whole session at 1x

source "$(dirname "$0")/lib/whole_session.bash"

mkdir -p "$work/window" "$work/replay"
(cd "$work/window" && "$DEMO" .) || fail "crewdesk-demo failed"
cp "$work/window/DEMO.BSG" "$work/replay/DEMO.BSG"
cp -r "$work/replay" "$work/session-start"

start_x 640x480
start_program "$work/window"
expect_title "CREWDESK"
type_keys "${session[@]:0:6}"
expect_title "CREWDESK - DEMO.BSG"
type_keys "${session[@]:6}"
capture "$work/session.xwd"

replay_page "$work/replay" "$work/session.png" "${session[@]}"
compare_page "$work/session.xwd" "$work/session.png" "the session at 1x"

end_program "$work/session-start" "$(replay_keys "${session[@]}")"
[ ! -e "$work/window/{}" ] || fail "the swap name was left behind"
diff <(cd "$work/window" && ls) <(cd "$work/replay" && ls) >/dev/null ||
    fail "the window left the files [$(ls "$work/window")], the replay [$(ls "$work/replay")]"
for file in "$work/replay"/*; do
    cmp -s "$file" "$work/window/${file##*/}" || fail "${file##*/} differs from the replay's"
done
echo "session: the window matches the replay pixel for pixel and saved the same files"
stop_x

# ------------------------------------------------- twice the size: sharp, repeats, close

mkdir -p "$work/large" "$work/large-replay"
(cd "$work/large" && "$DEMO" .) || fail "crewdesk-demo failed"
cp "$work/large/DEMO.BSG" "$work/large-replay/DEMO.BSG"
start_x 1600x1200
# A user's request for smooth scaling must not blur the page.
start_program "$work/large" SDL_RENDER_SCALE_QUALITY=linear
expect_geometry 1280x960
to_selector=(space D E M O Return $(repeat_key Down 9))
type_keys "${to_selector[@]}"
hold_plus "$work/large-replay" "${to_selector[@]}"

python3 "$lib/close_window.py" "$window_id" || fail "could not ask the window to close"
# A second click soon after must leave the question up, not answer it.
sleep 0.3
python3 "$lib/close_window.py" "$window_id" || fail "could not ask the window to close again"
capture "$work/closing.xwd"
kill -0 "$program_pid" 2>/dev/null || fail "a second close ended the program without saving"
replay_page "$work/large-replay" "$work/closing.png" "${to_selector[@]}" \
    $(repeat_key plus "$steps") Escape
compare_page "$work/closing.xwd" "$work/closing.png" "the close button"
type_keys n
expect_end
echo "close button: the save question, kept up by a second close; then N ends the program"

# ---------------------------------------------------------------- fullscreen and back

if command -v evilwm >/dev/null 2>&1; then
    # Fullscreen is the window manager's business: without one there is nothing to see.
    start_window_manager
    start_program "$work/large"
    expect_geometry 1280x960
    type_keys space D E M O Return
    replay_page "$work/large-replay" "$work/loaded.png" space D E M O Return
    type_keys alt+Return
    expect_geometry 1600x1200
    capture "$work/fullscreen.xwd"
    compare_page "$work/fullscreen.xwd" "$work/loaded.png" "fullscreen"
    type_keys alt+Return
    expect_geometry 1280x960
    capture "$work/windowed.xwd"
    compare_page "$work/windowed.xwd" "$work/loaded.png" "back from fullscreen"
    end_program "$work/large-replay" "$(replay_keys space D E M O Return)"
    echo "Alt+Enter: fullscreen, letterboxed and sharp, and back"
else
    echo "Alt+Enter not checked: no window manager (evilwm) to go fullscreen with"
fi

echo "window session test passed"
