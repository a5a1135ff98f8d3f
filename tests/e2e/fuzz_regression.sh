#!/usr/bin/env bash
# The libFuzzer targets in CI: built beside this build (clang, address and undefined
# sanitizers), each run over its committed corpus without mutation, then fuzzed for
# FUZZ_SECONDS (default 60 under CI, 10 elsewhere). Skipped when clang or libFuzzer is
# missing.
set -euo pipefail
: "${REPLAY:?REPLAY must name crewdesk-replay}"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if ! command -v clang++ >/dev/null; then
    echo "skipped: clang++ is not installed (scripts/install-deps.sh --test installs it)"
    exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
    >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >"$probe/log" 2>&1; then
    echo "skipped: clang++ cannot link libFuzzer with the sanitizers:"
    head -3 "$probe/log"
    exit 77
fi

if [[ "${CI:-}" == true ]]; then
    seconds=${FUZZ_SECONDS:-60}
else
    seconds=${FUZZ_SECONDS:-10}
fi
FUZZ_BUILD_DIR=$(dirname "$REPLAY")/fuzz-build "$source_dir/fuzz/run.sh" "$seconds"
