# Shared by the tests that drive the window: start it, type into it, capture it, and
# compare what it shows with crewdesk-replay's page for the same keys. Sourced after
# x_server.bash.
: "${REPLAY:?REPLAY must name crewdesk-replay}"

# start_program DIR [VARIABLE=VALUE...] [-- ARGUMENT...]: crewdesk in DIR, with those
# variables and arguments, its window found and focused.
start_program() {
    local dir=$1
    shift
    local variables=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        variables+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    # Under the sanitizer build the system's X and D-Bus libraries leak a few bytes at
    # exit, from frames LeakSanitizer cannot name; our own leaks are caught elsewhere.
    # Ctrl+C's signal as from a terminal: a script's background job would ignore it.
    (cd "$dir" && exec env --default-signal=INT SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "${variables[@]}" \
        "$WINDOW" "$@") >"$work/program.log" 2>&1 &
    program_pid=$!
    window_id=$(timeout 20 xdotool search --sync --name '^CREWDESK' 2>/dev/null | head -n 1)
    [ -n "$window_id" ] || fail "no window named CREWDESK appeared"
    xdotool windowfocus --sync "$window_id" 2>/dev/null || true
}

# type_keys KEYSYM...: typed through the X server, each given time to be acted on.
type_keys() {
    xdotool key --delay 40 "$@" || fail "xdotool could not type $*"
}

# capture OUT: the window once it has stopped changing (all keys acted on).
capture() {
    local previous="$work/capture.a" latest="$work/capture.b"
    xwd -silent -id "$window_id" -out "$previous" || fail "could not capture the window"
    for _ in $(seq 100); do
        sleep 0.2
        xwd -silent -id "$window_id" -out "$latest" || fail "could not capture the window"
        if cmp -s "$previous" "$latest"; then
            mv "$latest" "$1"
            return
        fi
        mv "$latest" "$previous"
    done
    fail "the window kept changing for 20 seconds"
}

# expect_title TEXT: the title bar, once it reads TEXT (at most 10 seconds).
expect_title() {
    local title=""
    for _ in $(seq 50); do
        title=$(xdotool getwindowname "$window_id" 2>/dev/null)
        [ "$title" = "$1" ] && return
        sleep 0.2
    done
    fail "the window is titled [$title], not [$1]"
}

# expect_geometry WIDTHxHEIGHT: the window's size, once it is that (at most 10 seconds).
expect_geometry() {
    local size=""
    for _ in $(seq 50); do
        size=$(xdotool getwindowgeometry "$window_id" 2>/dev/null | sed -n 's/ *Geometry: //p')
        [ "$size" = "$1" ] && return
        sleep 0.2
    done
    fail "the window is $size, not $1"
}

# expect_end [STATUS [WHAT]]: the program ends by itself (at most 10 seconds), with STATUS
# (default 0); WHAT names the case in the failures.
expect_end() {
    local expected=${1:-0} what=${2:+$2: }
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "${what}the program was still running 10 seconds on"
    wait "$program_pid"
    local status=$?
    program_pid=""
    [ "$status" -eq "$expected" ] || fail "${what}the program ended with status $status, not $expected"
}

# edit_save_name DIR NAME BACKUP OLD WAY: the window, open on DIR/NAME.BSG (reached the
# way WAY), is titled with the name; an edit marks it, F10 saves, Escape and N end the
# program; DIR then holds NAME.BSG and its backup BACKUP.BSG, the file OLD.
edit_save_name() {
    local dir=$1 name=$2 backup=$3 old=$4 way=$5
    expect_title "CREWDESK - $name.BSG"
    type_keys Right plus
    expect_title "CREWDESK - $name.BSG *"
    type_keys F10
    expect_title "CREWDESK - $name.BSG"
    type_keys Escape n
    expect_end 0 "$name.BSG, $way"
    expect_saved_beside "$dir" "$name" "$backup" "$old" "$name.BSG, $way"
    echo "$name.BSG, $way: opened, titled, saved with $backup.BSG beside it"
}

# expect_saved_beside DIR NAME BACKUP OLD WHAT: DIR holds NAME.BSG and BACKUP.BSG and
# nothing else, BACKUP.BSG the file OLD (the campaign before the save); WHAT names the case.
expect_saved_beside() {
    local dir=$1 name=$2 backup=$3 old=$4 what=$5 listed expected
    listed=$(cd "$dir" && printf '%s\n' * | sort | tr '\n' '/')
    expected=$(printf '%s\n' "$name.BSG" "$backup.BSG" | sort | tr '\n' '/')
    [ "$listed" = "$expected" ] || fail "$what: the directory holds [$listed], not [$expected]"
    cmp -s "$old" "$dir/$backup.BSG" || fail "$what: $backup.BSG is not the old campaign"
}

# end_program REPLAY_DIR KEYS: on the roster the window shows after the replay keys KEYS
# from REPLAY_DIR's files, Escape asks the save question, the page the replay shows for
# KEYS and Escape; then N ends the program. REPLAY_DIR is copied, not changed.
end_program() {
    local from=$1 keys=$2 result
    type_keys Escape
    capture "$work/asking.xwd"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended at Escape, asking nothing"
    rm -rf "$work/asking"
    cp -r "$from" "$work/asking" || fail "could not copy $from"
    result=$(cd "$work/asking" && "$REPLAY" --keys "$keys{Esc}" --png "$work/asking.png" \
        --text "$work/asking.txt" 2>"$work/replay.log") ||
        fail_with_log "$work/replay.log" "crewdesk-replay failed"
    [ "${result%$'\r'}" = waiting ] || fail "the replay ended at Escape after $keys"
    grep -q 'Save ? Y/N' "$work/asking.txt" || fail "the replay asks no save question at Escape"
    compare_page "$work/asking.xwd" "$work/asking.png" "Escape: the save question"
    type_keys n
    expect_end
}

# replay_token KEYSYM: the key as crewdesk-replay writes it.
replay_token() {
    case $1 in
        space) printf ' ' ;;
        Return) printf '{Enter}' ;;
        Escape) printf '{Esc}' ;;
        Tab | Up | Down | Left | Right | F1 | F10) printf '{%s}' "$1" ;;
        plus | KP_Add) printf '+' ;;
        minus | KP_Subtract) printf -- '-' ;;
        ?) printf '%s' "$1" ;;
        *) fail "no replay token for $1" ;;
    esac
}

replay_keys() {
    local keysym
    for keysym in "$@"; do
        replay_token "$keysym"
    done
}

# replay_page DIR PNG KEYSYM...: the page crewdesk-replay shows after the keys, in DIR.
replay_page() {
    local dir=$1 png=$2
    shift 2
    (cd "$dir" && "$REPLAY" --keys "$(replay_keys "$@")" --png "$png") >"$work/replay.log" 2>&1 ||
        { cat "$work/replay.log"; fail "crewdesk-replay failed"; }
}

# compare_page CAPTURE PNG WHAT: the window shows the page, pixel for pixel.
compare_page() {
    python3 "$lib/pages.py" compare "$1" "$2" || fail "$3: the window does not show the replay's page"
}


# hold_plus REPLAY_DIR KEYSYM...: with the window showing the page after the keys, holds +
# down for a second; + must repeat, stepping the crew member on at least twice. Sets
# `steps` to the number of + the replay needs to show the same page (positions wrap after
# 20) and `held_page` to that page.
hold_plus() {
    local replay_dir=$1
    shift
    local before_keys=("$@") pages=() count matched
    capture "$work/before-hold.xwd"
    xdotool keydown plus && sleep 1 && xdotool keyup plus || fail "xdotool could not hold +"
    capture "$work/held.xwd"
    for count in $(seq 0 19); do
        replay_page "$replay_dir" "$work/held-$count.png" "${before_keys[@]}" \
            $(repeat_key plus "$count")
        pages+=("$work/held-$count.png")
    done
    compare_page "$work/before-hold.xwd" "${pages[0]}" "before holding + at 2x"
    matched=$(python3 "$lib/pages.py" match "$work/held.xwd" "${pages[@]}") ||
        fail "after holding + the window shows no number of steps"
    steps=${matched##*/held-}
    steps=${steps%.png}
    [ "$steps" -ge 2 ] || fail "holding + for a second stepped only $steps time(s)"
    echo "holding + repeated: $steps steps"
    held_page="$work/held-$steps.png"
}
