#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset's settings, runs each over its committed
# corpus once (the regression inputs, no mutation), then fuzzes each for SECONDS (default
# 60), both targets side by side, and prints a table of executions and time per target.
#   fuzz/run.sh [SECONDS]
# FUZZ_BUILD_DIR chooses the build directory (default build-fuzz/ in the tree). New inputs
# go to a scratch corpus, never into fuzz/corpus/; a crashing input is kept under
# $FUZZ_BUILD_DIR/artifacts/ and the script fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
seconds=${1:-60}
build=${FUZZ_BUILD_DIR:-$source_dir/build-fuzz}
targets=(codec_fuzzer program_fuzzer)

# The fuzz preset's cache variables; -O1 because libFuzzer at -O0 explores a tenth as much.
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCREWDESK_SANITIZE=address,undefined -DCREWDESK_BUILD_FUZZ=ON \
    -DCREWDESK_BUILD_WINDOW=OFF -DCREWDESK_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >/dev/null

artifacts=$build/artifacts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"

status=0
for target in "${targets[@]}"; do
    seeds=("$here/corpus/$target"/*)
    if ! "$build/fuzz/$target" -artifact_prefix="$artifacts/$target-" "${seeds[@]}" \
        >"$work/$target.regression.log" 2>&1; then
        echo "$target: a regression input fails:" >&2
        grep -E "^Running:|$target:|ERROR|SUMMARY" "$work/$target.regression.log" | tail -5 >&2
        status=1
    fi
    executed=$(grep -c '^Executed ' "$work/$target.regression.log" || true)
    if [[ $executed -ne ${#seeds[@]} ]]; then
        echo "$target: $executed of the ${#seeds[@]} corpus inputs were run" >&2
        status=1
    fi
    echo "$target: ${#seeds[@]} corpus inputs run"
done
[[ $status -eq 0 ]] || exit 1

# Room for two images in the codec's inputs; for the program an image and a thousand keys,
# since every key redraws and longer runs cost more than they find.
declare -A max_len=([codec_fuzzer]=1700 [program_fuzzer]=2000)
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -max_len="${max_len[$target]}" -print_final_stats=1 -dict="$here/$target.dict" \
        -artifact_prefix="$artifacts/$target-" "$work/$target" "$here/corpus/$target" \
        >"$work/$target.log" 2>&1 &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "${targets[$i]}: found a failing input:" >&2
        grep -E "${targets[$i]}:|ERROR|SUMMARY|Test unit written" "$work/${targets[$i]}.log" \
            | tail -6 >&2
        status=1
    fi
done

printf '%-16s %12s %9s %10s %8s\n' target executions seconds "exec/s" coverage
for target in "${targets[@]}"; do
    log=$work/$target.log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    coverage=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    printf '%-16s %12s %9s %10s %8s\n' "$target" "${runs:-?}" "${time:-?}" "${rate:-?}" \
        "${coverage:-?}"
    # The inputs run before fuzzing starts (the corpus) are counted too.
    inited=$(sed -n 's/^#\([0-9]*\)\tINITED.*/\1/p' "$log" | head -1)
    if [[ ! ${runs:-0} -gt ${inited:-0} ]]; then
        echo "$target: no input was fuzzed beyond the corpus" >&2
        status=1
    fi
done
exit $status
