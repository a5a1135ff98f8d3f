#!/usr/bin/env bash
# The window opened from anywhere, as a desktop opens it: a wrong path is refused before
# any window opens; a save file named on the command line opens after the title's key in
# its own directory, the window shows the program's icon, and the title marks edits not
# saved until F10; a save file dropped
# on the window at the title or the prompt (the XDND protocol, as a file manager drops
# it) opens the same way, and one dropped while a campaign is edited changes nothing. What the window
# shows is compared pixel for pixel with crewdesk-replay typing the name by hand.
# Skipped (77) without Xvfb, xdotool, xwd or python3.
source "$(dirname "$0")/lib/x_server.bash"
source "$(dirname "$0")/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

mkdir -p "$work/games" "$work/other" "$work/start" "$work/elsewhere"
"$DEMO" "$work/games" || fail "crewdesk-demo failed"
cp "$work/games/DEMO.BSG" "$work/other/Camp1.bsg"
: >"$work/games/NOTES.TXT"
# The replay's own copies: a campaign the window has open is in use by it.
cp -r "$work/games" "$work/games-replay"
cp -r "$work/other" "$work/other-replay"

start_x 640x480

# ------------------------------------------------- refused before any window opens

for path in "$work/nowhere" "$work/games/NOTES.TXT" "$work/games/LONGNAME9.BSG" "$work/x" ""; do
    [ "$path" = "$work/games/LONGNAME9.BSG" ] && cp "$work/games/DEMO.BSG" "$path"
    [ "$path" = "$work/x" ] && mkfifo "$path"
    status=0
    (cd "$work/elsewhere" && timeout 10 "$WINDOW" "$path") >"$work/out" 2>"$work/err" ||
        status=$?
    [ "$status" -eq 2 ] || fail "crewdesk '$path' ended with status $status, not 2"
    [ ! -s "$work/out" ] || fail "crewdesk '$path' printed to standard output"
    [ "$(wc -l <"$work/err")" -eq 1 ] || [ -z "$path" ] ||
        fail "crewdesk '$path' did not say why in one line: $(cat "$work/err")"
    grep -q "^crewdesk: " "$work/err" || fail "crewdesk '$path' said: $(cat "$work/err")"
done
xdotool search --name '^CREWDESK' >/dev/null 2>&1 && fail "a refused path opened a window"
echo "refused paths: status 2, one line each, no window"

# ------------------------------------------------- a save file named on the command line

start_program "$work/elsewhere" -- "$work/games/DEMO.BSG"
expect_title "CREWDESK"
# The window shows the icon that is installed for the desktop, drawn the same way.
: "${BUILD_DIR:?BUILD_DIR must name the build directory}"
python3 "$lib/window_icon.py" "$window_id" "$BUILD_DIR/icons/64x64/crewdesk.png" ||
    fail "the window does not show the program's icon"
type_keys space
expect_title "CREWDESK - DEMO.BSG"
capture "$work/opened.xwd"
replay_page "$work/games-replay" "$work/opened.png" space D E M O Return
compare_page "$work/opened.xwd" "$work/opened.png" "opened from the command line"
type_keys Right plus
expect_title "CREWDESK - DEMO.BSG *"
type_keys minus
expect_title "CREWDESK - DEMO.BSG"
type_keys plus F10
expect_title "CREWDESK - DEMO.BSG"
[ -f "$work/games/DEM}.BSG" ] || fail "the save left no backup beside the campaign"
[ -z "$(ls "$work/elsewhere")" ] || fail "the save wrote into the directory it was started in"
end_program "$work/games-replay" "$(replay_keys space D E M O Return Right plus minus plus F10)"
echo "command line: opened after the title, marked while edited, saved where it lies"

# ------------------------------------------------- dropped on the window

# On the title it leaves the title, as a key would, and opens as the command line's path.
start_program "$work/elsewhere" -- "$work/start"
python3 "$lib/drop_file.py" "$window_id" "$work/other/Camp1.bsg" || fail "the drop on the title failed"
expect_title "CREWDESK - Camp1.bsg"
capture "$work/dropped-title.xwd"
replay_page "$work/other-replay" "$work/dropped-title.png" space C a m p 1 Return
compare_page "$work/dropped-title.xwd" "$work/dropped-title.png" "dropped on the title"
end_program "$work/other-replay" "$(replay_keys space C a m p 1 Return)"

start_program "$work/elsewhere" -- "$work/start"
type_keys space D E
python3 "$lib/drop_file.py" "$window_id" "$work/other/Camp1.bsg" || fail "the drop failed"
expect_title "CREWDESK - Camp1.bsg"
capture "$work/dropped.xwd"
replay_page "$work/other-replay" "$work/dropped.png" space C a m p 1 Return
compare_page "$work/dropped.xwd" "$work/dropped.png" "dropped at the prompt"

# While the campaign is edited another drop is refused: nothing changes.
type_keys Right plus
python3 "$lib/drop_file.py" "$window_id" "$work/games/DEMO.BSG" || fail "the second drop failed"
type_keys minus
expect_title "CREWDESK - Camp1.bsg"
capture "$work/refused.xwd"
replay_page "$work/other-replay" "$work/refused.png" space C a m p 1 Return Right plus minus
compare_page "$work/refused.xwd" "$work/refused.png" "a drop while editing"
end_program "$work/other-replay" "$(replay_keys space C a m p 1 Return Right plus minus)"
echo "drop: opened from the title and at the prompt in its own directory, refused while editing"

echo "window open test passed"
