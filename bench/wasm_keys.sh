#!/usr/bin/env bash
# The WebAssembly core's time per key beside the native build's, in one run: the same
# key script through crewdesk-replay and crewdesk-replay.js (Node), on the demo campaign.
# A run with many keys less one with few, over their difference in keys, leaves out
# start-up (Node's, the module's compilation) and the files written; each time is the
# median of REPEATS runs (default 7). Markdown lines on standard output.
#
#   bench/wasm_keys.sh NATIVE_BUILD WEB_BUILD   e.g. build-bench build-web
set -euo pipefail
native=$(cd "${1:?usage: bench/wasm_keys.sh NATIVE_BUILD WEB_BUILD}" && pwd)/crewdesk-replay
demo=$(dirname "$native")/crewdesk-demo
web=$(cd "${2:?usage: bench/wasm_keys.sh NATIVE_BUILD WEB_BUILD}" && pwd)/crewdesk-replay.js
repeats=${REPEATS:-7}
for program in "$native" "$demo" "$web"; do
    [[ -x $program ]] || { echo "wasm_keys: no $program" >&2; exit 1; }
done
command -v node >/dev/null || { echo "wasm_keys: node is not installed" >&2; exit 1; }

work=$(mktemp -d)
# Each run keeps its recovery of unsaved edits in a state folder of its own in the work
# folder, and its history of versions likewise: never the user's, and no run meets the
# question an earlier run's edits leave, nor a history that spares it a write.
fresh_state() {
    XDG_STATE_HOME=$(mktemp -d "$work/state.XXXXXX")
    XDG_DATA_HOME=$(mktemp -d "$work/data.XXXXXX")
    export XDG_STATE_HOME XDG_DATA_HOME
}
trap 'rm -rf "$work"' EXIT
cd "$work"
"$demo" . >/dev/null
cp DEMO.BSG demo.orig

# The mix of the core benchmark's keys: moves, edits, the help and back.
unit='{Down}+{Up}-{Right}{Left}{Tab}{F1}{Esc}'
unit_keys=9
few=20
many=2020
script() {
    local keys=' DEMO{Enter}' i
    for ((i = 0; i < $1; i++)); do
        keys+=$unit
    done
    printf '%s' "$keys" >"keys-$1.txt"
}
script "$few"
script "$many"

# median_seconds PROGRAM UNITS: the median wall time of REPEATS runs
median_seconds() {
    local times=() i start end
    for ((i = 0; i < repeats; i++)); do
        cp demo.orig DEMO.BSG
        fresh_state
        start=$(date +%s%N)
        "$1" --keys-file "keys-$2.txt" >/dev/null
        end=$(date +%s%N)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((repeats + 1) / 2))p"
}

# Both runners must end their runs on the same page, or the times are not comparable.
for program in "$native" "$web"; do
    cp demo.orig DEMO.BSG
    fresh_state
    "$program" --keys-file "keys-$few.txt" --text "$(basename "$program").txt" >/dev/null
done
cmp -s crewdesk-replay.txt crewdesk-replay.js.txt || { echo "wasm_keys: the pages differ" >&2; exit 1; }

keys=$(((many - few) * unit_keys))
report() {
    local name=$1 program=$2 low high
    low=$(median_seconds "$program" "$few")
    high=$(median_seconds "$program" "$many")
    per_key=$(python3 -c "print(f'{($high - $low) / $keys / 1000:.1f}')")
    start_up=$(python3 -c "print(f'{$low / 1e6:.0f}')")
    echo "$name $per_key $start_up"
}
read -r _ native_key native_start < <(report native "$native")
read -r _ web_key web_start < <(report web "$web")
ratio=$(python3 -c "print(f'{$web_key / $native_key:.1f}')")
echo "| one key through the core, WebAssembly under Node $(node --version) beside native (mix of $unit_keys keys: $unit) | — | $web_key µs vs $native_key µs: $ratio × |"
echo "| a run of $((few * unit_keys + 6)) keys from start to end, WebAssembly under Node beside native | — | $web_start ms vs $native_start ms |"
