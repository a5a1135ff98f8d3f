#!/usr/bin/env bash
# Whole sessions on the demo campaign, with every output asked for (page, text, colours,
# events) and the campaign saved along the way: every screen the end-to-end scripts hardly
# reach (each line of each panel edited both ways, the help's pages, the function keys,
# text typed, the save questions) and long runs of keys drawn at random from every kind,
# with fixed seeds. Run by tests/web/run_twin.sh, which compares each run of the native
# runner with crewdesk-replay.js byte for byte; here each run must end or wait, a random
# one wait, having gone on to its last key.
source "$(dirname "$0")/../e2e/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig

repeat() {
    local i
    for ((i = 0; i < $2; i++)); do
        printf '%s' "$1"
    done
}

# random_keys SEED COUNT: COUNT keys of every kind, the same for the same seed
random_keys() {
    python3 - "$1" "$2" <<'PY'
import random, sys
pick = random.Random(int(sys.argv[1]))
# Escape on the roster asks the way out, which any answer takes: it comes only as the
# help's way back, so that a run goes on to its last key.
keys = ["{Up}", "{Down}", "{Left}", "{Right}", "+", "-", "{Tab}", "{Enter}", "{F1}{Esc}",
        "{Bksp}", "{F2}", "{F3}", "{F5}", "{F9}", "{F10}", "{F12}", "y", "n", "a", "Z", "7",
        " ", "{LBrace}", "{RBrace}", "{Char:130}", "{Scan:71}", "{Scan:79}"]
weights = [8, 8, 4, 4, 6, 6, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1]
assert len(weights) == len(keys)
print(" DEMO{Enter}" + "".join(pick.choices(keys, weights, k=int(sys.argv[2]))), end="")
PY
}

sessions=(
    ''
    ' '
    ' NOSUCH{Enter}'
    ' DEMO{Enter}'
    " DEMO{Enter}$(repeat '{Down}+' 40){F10}"
    " DEMO{Enter}$(repeat '{Down}-' 40){F10}{Esc}n"
    " DEMO{Enter}$(repeat '{Right}{Down}++' 20){F10}"
    " DEMO{Enter}$(repeat '{Left}{Up}--' 20){Tab}+{Tab}-{F10}"
    " {F1}$(repeat '{Down}' 60)"
    " DEMO{Enter}{F1}$(repeat '{Down}' 30){Esc}"
    " DEMO{Enter}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F11}{F12}"
    " DEMO{Enter}{Down}{Down}{Enter}Tail Gunner{Enter}{F10}"
    " DEMO{Enter}{Down}+{Esc}"
    " DEMO{Enter}{Down}+{Esc}y"
    " DEMO{Enter}{Down}+{Esc}n"
    " DEMO{Enter}{Esc}"
)
fixed=${#sessions[@]}
for seed in 1 2 3 4; do
    keys=$(random_keys "$seed" 1500) || { fail "no keys for seed $seed"; continue; }
    sessions+=("$keys")
done

count=0
for keys in "${sessions[@]}"; do
    count=$((count + 1))
    rm -rf run && mkdir run && cp demo.orig run/DEMO.BSG
    # A state folder of its own: the last session's recovery would ask a question here;
    # and a history folder of its own, as the native runner's copy of run/ has one (its
    # path is new each time): the last session's versions would show on F2 here.
    result=$(cd run && XDG_STATE_HOME=$(fresh_state) XDG_DATA_HOME=$(fresh_state) "$REPLAY" \
        --keys "$keys" \
        --png ../page.png --text ../page.txt \
        --colours ../page.col --events ../page.ev) || fail "session $count: the run failed"
    case $result in
        waiting) ;;
        # A run of random keys that ended early tried little of them.
        ended) [[ $count -le $fixed ]] || fail "session $count: its random keys ended it" ;;
        *) fail "session $count: it printed [$result]" ;;
    esac
    [[ -s page.png && -s page.txt && -s page.col ]] || fail "session $count: an output is missing"
done
echo "$count sessions"
finish
