#!/usr/bin/env bash
# The window ended from outside with an edit not saved, as a logout, a kill or Ctrl+C end
# it: SIGTERM, SIGHUP and SIGINT sent to it, and its X server going away. Each must end
# the program promptly, by itself, asking nothing and leaving the game's folder as it was;
# the recovery of the edit stays whole in the user's state folder (XDG_STATE_HOME), with
# no private file beside it, and crewdesk-replay on the same campaign then asks
# `Recover unsaved edits?Y/N`, and on yes shows the edit. Skipped (77) without Xvfb,
# xdotool, xwd or python3.
source "$(dirname "$0")/lib/x_server.bash"
source "$(dirname "$0")/lib/window_program.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

# wait_for_recovery STATE: the recovery written to STATE/crewdesk (at most 10 seconds).
wait_for_recovery() {
    for _ in $(seq 100); do
        [ -n "$(ls -A "$1/crewdesk" 2>/dev/null)" ] && return
        sleep 0.1
    done
    fail "no recovery file in $1/crewdesk 10 seconds after the edit"
}

# The status of each end: a signal's default action (128 + its number); Xlib's own
# handler of a lost connection exits with 1.
declare -A statuses=([TERM]=143 [HUP]=129 [INT]=130 [xserver]=1)

for ending in TERM HUP INT xserver; do
    dir=$work/$ending
    state=$work/$ending-state
    mkdir -p "$dir" "$work/$ending-before"
    (cd "$dir" && "$DEMO" .) >"$work/demo.log" 2>&1 || fail_with_log "$work/demo.log" "crewdesk-demo failed"
    cp "$dir/DEMO.BSG" "$work/$ending-before/DEMO.BSG"

    start_x 640x480
    start_program "$dir" XDG_STATE_HOME="$state"
    type_keys space D E M O Return
    expect_title "CREWDESK - DEMO.BSG"
    type_keys Down plus
    expect_title "CREWDESK - DEMO.BSG *"
    wait_for_recovery "$state"
    if [ "$ending" = xserver ]; then
        kill "$xvfb_pid" 2>/dev/null || fail "could not stop the X server"
    else
        kill -s "$ending" "$program_pid" || fail "could not send SIG$ending"
    fi
    expect_end "${statuses[$ending]}" "$ending"
    stop_x

    diff -r "$work/$ending-before" "$dir" >/dev/null ||
        fail "$ending: the game's folder changed: [$(ls -A "$dir")]"
    kept=$(ls -A "$state/crewdesk")
    [ "$(printf '%s\n' "$kept" | wc -l)" -eq 1 ] ||
        fail "$ending: the state folder holds [$kept], not the recovery alone"

    (cd "$dir" && XDG_STATE_HOME="$state" "$REPLAY" --keys " DEMO{Enter}" --text "$work/asked.txt") \
        >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
    grep -q 'Recover unsaved edits?Y/N' "$work/asked.txt" ||
        fail "$ending: the next load did not ask to recover the edits"
    (cd "$dir" && XDG_STATE_HOME="$state" "$REPLAY" --keys " DEMO{Enter}y" \
        --text "$work/recovered.txt" --events "$work/recovered.events") \
        >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
    (cd "$work/$ending-before" && "$REPLAY" --keys " DEMO{Enter}{Down}+" --text "$work/edited.txt") \
        >"$work/replay.log" 2>&1 || fail_with_log "$work/replay.log" "crewdesk-replay failed"
    # The star stands where each run's keys left it; the values must be the edit's.
    diff <(tr '*' ' ' <"$work/recovered.txt") <(tr '*' ' ' <"$work/edited.txt") >"$work/page.diff" ||
        fail_with_log "$work/page.diff" "$ending: yes did not bring back the edit"
    grep -q '^title CREWDESK - DEMO.BSG \*$' "$work/recovered.events" ||
        fail "$ending: the recovered edit is not marked unsaved in the title"
    label=SIG$ending
    [ "$ending" = xserver ] && label="the X server's end"
    echo "$label: ended with status ${statuses[$ending]}, the edit kept and recovered"
done

echo "window ends test passed"
