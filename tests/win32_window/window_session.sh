#!/usr/bin/env bash
# crewdesk.exe under Wine on an X server of its own, driven as the Linux window is: a
# whole session typed into it must leave the page crewdesk-replay shows for the same keys,
# pixel for pixel, the same title and the same files, and the idle window must not wake.
# Then, at twice the size: sharp, held + repeating, Alt+Enter to fullscreen and back, the
# close button asking the save question (a second close leaving it up); a wrong path
# refused with status 2; a save file named on the command line with Windows' separators
# opening in its own directory, the program's icon, the title's mark of edits not saved;
# a left click moving the star; refusal tones, a letter outside ASCII, Backspace and the
# keypad's Enter; a save file dropped on the window; the session's end (logging off)
# keeping the edits for the next load.
# WINDOW, REPLAY and DEMO name the .exe files, BUILD_DIR the build (its icons); each run
# has a Wine prefix of its own.
# Skipped (77) without Xvfb, xdotool, xwd, python3 or Wine.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib/wine_window.bash"
: "${BUILD_DIR:?BUILD_DIR must name the build directory (its icons)}"

# The Wine server stays up while an X server does (each program then starts quickly), and
# goes with it: a new X server of another size needs a new desktop process.
wine_up=""
start_wine() {
    # One server per prefix: the one of an earlier program may still be ending. The new
    # one forks into the background once it takes connections.
    wineserver -w
    wineserver -p >"$work/wineserver.log" 2>&1 ||
        fail_with_log "$work/wineserver.log" "wineserver did not start (status $?)"
    wine_up=yes
}
stop_wine() {
    stop_program
    if [ -n "$wine_up" ]; then
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
        wine_up=""
    fi
}
trap 'stop_wine; cleanup' EXIT

# Wine's first start, once.
boot_wine

# The replay and the demo under Wine, as programs the sourced library can call.
wrap() {
    printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$wine_run" "$1" >"$2" && chmod +x "$2"
}
wrap "$REPLAY" "$work/replay.sh" && REPLAY="$work/replay.sh"
wrap "$DEMO" "$work/demo.sh" && DEMO="$work/demo.sh"

# replay_with_events DIR PNG EVENTS KEYSYM...: replay_page, with the replay's events.
replay_with_events() {
    local dir=$1 png=$2 events=$3
    shift 3
    (cd "$dir" && "$REPLAY" --keys "$(replay_keys "$@")" --png "$png" --events "$events") \
        >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
}

# expect_asleep: nothing wakes the idle program (no timer, no polling): none of its
# threads gives up the processor again over a few seconds.
expect_asleep() {
    local before after
    wakeups() { cat /proc/"$program_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
    before=$(wakeups)
    sleep 3
    after=$(wakeups)
    [ "$after" -eq "$before" ] || fail "the idle window woke $((after - before)) time(s) in 3 seconds"
}

# ---------------------------------------------------------------- the whole session at 1x

source "$here/../e2e/lib/whole_session.bash"

mkdir -p "$work/window" "$work/replay"
(cd "$work/window" && "$DEMO" .) >"$work/demo.log" 2>&1 ||
    fail_with_log "$work/demo.log" "crewdesk-demo.exe failed"
cp "$work/window/DEMO.BSG" "$work/replay/DEMO.BSG"
cp -r "$work/replay" "$work/session-start"

# A screen the page fits on once, with the window's frame.
start_x 1024x768
start_wine
start_program "$work/window"
expect_geometry 640x480
expect_title "CREWDESK"
type_keys "${session[@]:0:6}"
expect_title "CREWDESK - DEMO.BSG"
type_keys "${session[@]:6:2}"
expect_title "CREWDESK - DEMO.BSG *"
type_keys "${session[@]:8}"
capture "$work/session.xwd"

replay_with_events "$work/replay" "$work/session.png" "$work/session.events" "${session[@]}"
compare_page "$work/session.xwd" "$work/session.png" "the session at 1x"
expect_asleep
echo "idle: no wake-up in 3 seconds"
# The title as the replay left it; the tones it logged the window played on its way, or
# skipped without a sound device.
last_title=$(sed -n 's/^title //p' "$work/session.events" | tail -n 1)
expect_title "$last_title"
echo "session: titled [$last_title] as the replay, after $(grep -c '^beep ' "$work/session.events") tone(s)"

end_program "$work/session-start" "$(replay_keys "${session[@]}")"
diff <(cd "$work/window" && ls) <(cd "$work/replay" && ls) >/dev/null ||
    fail "the window left the files [$(ls "$work/window")], the replay [$(ls "$work/replay")]"
for file in "$work/replay"/*; do
    cmp -s "$file" "$work/window/${file##*/}" || fail "${file##*/} differs from the replay's"
done
echo "session: the window matches the replay pixel for pixel and saved the same files"
stop_wine
stop_x

# ------------------------------------------- twice the size: sharp, repeats, fullscreen

mkdir -p "$work/large" "$work/large-replay"
(cd "$work/large" && "$DEMO" .) >"$work/demo.log" 2>&1 ||
    fail_with_log "$work/demo.log" "crewdesk-demo.exe failed"
cp "$work/large/DEMO.BSG" "$work/large-replay/DEMO.BSG"
start_x 1600x1200
start_wine
start_program "$work/large"
expect_geometry 1280x960
to_selector=(space D E M O Return $(repeat_key Down 9))
type_keys "${to_selector[@]}"
hold_plus "$work/large-replay" "${to_selector[@]}"

# Fullscreen is the whole screen, the page letterboxed at the same scale; and back.
type_keys alt+Return
expect_geometry 1600x1200
capture "$work/fullscreen.xwd"
compare_page "$work/fullscreen.xwd" "$held_page" "fullscreen"
type_keys alt+Return
expect_geometry 1280x960
capture "$work/windowed.xwd"
compare_page "$work/windowed.xwd" "$held_page" "back from fullscreen"
echo "Alt+Enter: fullscreen, letterboxed and sharp, and back"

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

# ------------------------------------------- a path on the command line, a file dropped

mkdir -p "$work/games" "$work/other" "$work/elsewhere"
cp "$work/large-replay/DEMO.BSG" "$work/games/DEMO.BSG"
cp "$work/large-replay/DEMO.BSG" "$work/other/Camp1.bsg"
cp -r "$work/games" "$work/games-replay"
cp -r "$work/other" "$work/other-replay"

status=0
(cd "$work/elsewhere" && timeout 30 "$wine_run" "$WINDOW" "$(windows_path "$work/nowhere")") \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a path to nothing ended with status $status, not 2: $(cat "$work/err")"
grep -q '^crewdesk: .*nowhere: no such file or directory' "$work/err" ||
    fail "a path to nothing said: $(cat "$work/err")"
echo "a wrong path: status 2 and why, on standard error"

start_program "$work/elsewhere" "$(windows_path "$work/games/DEMO.BSG")"
expect_title "CREWDESK"
python3 "$lib/window_icon.py" "$window_id" "$BUILD_DIR/icons/64x64/crewdesk.png" ||
    fail "the window does not show the program's icon"
type_keys space
expect_title "CREWDESK - DEMO.BSG"
capture "$work/opened.xwd"
replay_page "$work/games-replay" "$work/opened.png" space D E M O Return
compare_page "$work/opened.xwd" "$work/opened.png" "opened from the command line"
type_keys Right plus
expect_title "CREWDESK - DEMO.BSG *"
type_keys F10
expect_title "CREWDESK - DEMO.BSG"
[ -z "$(ls "$work/elsewhere")" ] || fail "the save wrote into the directory it was started in"
cmp -s "$work/games/DEMO.BSG" "$work/games-replay/DEMO.BSG" && fail "the save changed nothing"
end_program "$work/games-replay" "$(replay_keys space D E M O Return Right plus F10)"
echo "command line: Z:\\...\\DEMO.BSG opened after the title, marked while edited, saved where it lies"

# A left click on "Health" at twice the size moves the star there; + then changes it.
mkdir -p "$work/click" "$work/click-replay"
cp "$work/large-replay/DEMO.BSG" "$work/click/DEMO.BSG"
cp "$work/large-replay/DEMO.BSG" "$work/click-replay/DEMO.BSG"
start_program "$work/click"
type_keys space D E M O Return
expect_title "CREWDESK - DEMO.BSG"
# The middle of text cell (20, 3), each page pixel 2x2 window pixels.
xdotool mousemove --window "$window_id" $((2 * (8 * 3 + 4))) $((2 * (16 * 20 + 8))) click 1 ||
    fail "xdotool could not click"
type_keys plus
expect_title "CREWDESK - DEMO.BSG *"
capture "$work/clicked.xwd"
(cd "$work/click-replay" && "$REPLAY" --keys " DEMO{Enter}{Click:20,3}+" --png "$work/clicked.png") \
    >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
compare_page "$work/clicked.xwd" "$work/clicked.png" "a click on Health, then +"
type_keys Escape n
expect_end 0 "N after the click"
echo "click: the star moved to the line clicked, as the replay shows"

# A name longer than the prompt takes: refusal tones through the wave device, or none
# without one, and the window goes on as the replay does.
mkdir -p "$work/keys" "$work/keys-replay"
cp "$work/large-replay/DEMO.BSG" "$work/keys/DEMO.BSG"
cp "$work/large-replay/DEMO.BSG" "$work/keys-replay/DEMO.BSG"
start_program "$work/keys"
# A letter of no US key, é (code page 437's 130), comes as the layout's character.
type_keys space A eacute C D E F G H I J
capture "$work/toned.xwd"
(cd "$work/keys-replay" &&
    "$REPLAY" --keys " AéCDEFGHIJ" --png "$work/toned.png" --events "$work/toned.events") \
    >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
grep -q '^beep ' "$work/toned.events" || fail "the replay asked for no tone"
compare_page "$work/toned.xwd" "$work/toned.png" "after $(grep -c '^beep ' "$work/toned.events") tone(s)"
echo "tones: played or skipped, the window unhurt; é typed as code page 437's"
# Backspace, and the keypad's Enter, which the session does not type.
type_keys $(repeat_key BackSpace 8) D E X BackSpace M O KP_Enter
expect_title "CREWDESK - DEMO.BSG"
capture "$work/edited.xwd"
(cd "$work/keys-replay" &&
    "$REPLAY" --keys " AéCDEFGHIJ$(repeat_key '{Bksp}' 8 | tr -d '\n')DEX{Bksp}MO{Enter}" \
        --png "$work/edited.png") >"$work/replay.log" 2>&1 ||
    fail_with_log "$work/replay.log" "crewdesk-replay failed"
compare_page "$work/edited.xwd" "$work/edited.png" "Backspace and the keypad's Enter"
end_program "$work/keys-replay" " AéCDEFGHIJ$(repeat_key '{Bksp}' 8 | tr -d '\n')DEX{Bksp}MO{Enter}"
echo "Backspace and the keypad's Enter: as the replay"

start_program "$work/elsewhere"
type_keys space D E
python3 "$lib/drop_file.py" "$window_id" "$work/other/Camp1.bsg" || fail "the drop failed"
expect_title "CREWDESK - Camp1.bsg"
capture "$work/dropped.xwd"
replay_page "$work/other-replay" "$work/dropped.png" space C a m p 1 Return
compare_page "$work/dropped.xwd" "$work/dropped.png" "dropped at the prompt"
end_program "$work/other-replay" "$(replay_keys space C a m p 1 Return)"

# On the title it leaves the title, as a key would, and opens as the command line's path.
start_program "$work/elsewhere"
python3 "$lib/drop_file.py" "$window_id" "$work/other/Camp1.bsg" || fail "the drop on the title failed"
expect_title "CREWDESK - Camp1.bsg"
capture "$work/dropped-title.xwd"
replay_page "$work/other-replay" "$work/dropped-title.png" space C a m p 1 Return
compare_page "$work/dropped-title.xwd" "$work/dropped-title.png" "dropped on the title"
end_program "$work/other-replay" "$(replay_keys space C a m p 1 Return)"
echo "drop: opened from the title and at the prompt in its own directory"

# ------------------------------------------------------------------ the session's end

# Logging off with an edit not saved: told so (WM_QUERYENDSESSION, WM_ENDSESSION), the
# window agrees and ends by itself at once with status 0, asking nothing; the recovery of
# the edit stays in %LOCALAPPDATA%\CREWDESK for the next load to offer. Then the same
# through Wine's own end of its session (wineboot --end-session).
end_session="$(dirname "$WINDOW")/crewdesk_end_session.exe"
[ -f "$end_session" ] || fail "no $end_session: the build did not make it"
# %LOCALAPPDATA% as the programs see it: Wine sets its own, in the prefix.
local_data=$("$wine_run" cmd.exe /c 'echo %LOCALAPPDATA%' 2>"$work/cmd.log" | tr -d '\r')
[[ $local_data == ?:\\* ]] || fail_with_log "$work/cmd.log" "Wine gave no LOCALAPPDATA: [$local_data]"
local_data=$("$wine_run" winepath.exe -u "$local_data" 2>>"$work/cmd.log" | tr -d '\r')
[ -d "$local_data" ] || fail_with_log "$work/cmd.log" "LOCALAPPDATA is no folder here: [$local_data]"
recoveries="$local_data/CREWDESK"
rm -rf "$recoveries"
# The folder's files, the recoveries; the history of versions keeps a folder of its own
# inside it (history\).
recovery_files() {
    ls -A "$recoveries" 2>/dev/null | grep -v '^history$' || true
}
mkdir -p "$work/ending"
(cd "$work/ending" && "$DEMO" .) >"$work/demo.log" 2>&1 ||
    fail_with_log "$work/demo.log" "crewdesk-demo.exe failed"
for how in messages wineboot; do
    start_program "$work/ending"
    type_keys space D E M O Return Down plus
    expect_title "CREWDESK - DEMO.BSG *"
    for _ in $(seq 100); do
        [ -n "$(recovery_files)" ] && break
        sleep 0.1
    done
    [ -n "$(recovery_files)" ] || fail "no recovery in $recoveries after the edit"
    if [ "$how" = messages ]; then
        "$wine_run" "$end_session" >"$work/end.log" 2>&1 ||
            fail_with_log "$work/end.log" "the window did not take the session's end"
    else
        "$wine_run" wineboot.exe --end-session >"$work/end.log" 2>&1 ||
            fail_with_log "$work/end.log" "wineboot --end-session failed"
    fi
    expect_end
    [ "$(recovery_files | wc -l)" -eq 1 ] ||
        fail "$how: $recoveries holds [$(recovery_files)], not the recovery alone"
    (cd "$work/ending" && "$REPLAY" --keys " DEMO{Enter}" --text "$work/asked.txt") \
        >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
    grep -q 'Recover unsaved edits?Y/N' "$work/asked.txt" ||
        fail "$how: the next load did not offer the edits back"
    # No gives them up: the next round starts without a recovery.
    (cd "$work/ending" && "$REPLAY" --keys " DEMO{Enter}n") >"$work/replay.log" 2>&1 ||
        fail_with_log "$work/replay.log" "crewdesk-replay failed"
    [ -z "$(recovery_files)" ] || fail "no to the question left [$(recovery_files)]"
    echo "session's end ($how): ended at once without asking, the edit offered back"
done

echo "Windows window session test passed"
