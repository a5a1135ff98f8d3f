#!/usr/bin/env bash
# Installs what is missing, builds CREWDESK with warnings as errors (natively and for the
# web), checks the sources (scripts/lint.sh) and runs every test, the browser's too;
# builds the windows preset with MinGW-w64 and runs its tests under Wine; builds the asan
# preset (address and undefined sanitizers) and runs the whole suite again there; then
# builds the fuzz targets, runs
# each over its committed corpus and fuzzes it for FUZZ_SECONDS (default 60 under CI,
# 10 elsewhere).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
# The web build first (WebAssembly through Emscripten: the page and crewdesk-replay.js):
# the default build's suite runs the end-to-end scripts on its runner too, each run
# compared with the native runner's.
cmake --preset web -DCREWDESK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset web -j "$(nproc)"
# The tests are asked for by name: configuring stops with an error when GoogleTest is
# missing instead of leaving the suite out.
cmake --preset default -DCREWDESK_BUILD_TESTS=ON -DCREWDESK_WARNINGS_AS_ERRORS=ON \
    -DCREWDESK_WEB_BUILD="$PWD/build-web" >/dev/null
cmake --build --preset default -j "$(nproc)"
scripts/lint.sh build
ctest --preset default -j "$(nproc)" --no-tests=error
# The page in a real Chromium (headless, no display needed), against this build's runner,
# whose recoveries of unsaved edits go to the build tree, never the user's state folder.
CREWDESK_SITE=$PWD/build-web/web CREWDESK_REPLAY=$PWD/build/crewdesk-replay \
    CREWDESK_DEMO=$PWD/build/crewdesk-demo XDG_STATE_HOME=$PWD/build/test-state/browser \
    node --test tests/browser/

# The Windows build, cross-compiled with MinGW-w64 and tested under Wine, in a Wine prefix
# of this run's own whose first start is part of the run: the suite, the files layer, the
# ZIP and its imports, the window typed into on an X server, and every replay scenario
# against the default build's.
wine_prefix=$(mktemp -d)
cleanup_wine() {
    WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
    rm -rf "$wine_prefix"
}
trap cleanup_wine EXIT
export WINEPREFIX=$wine_prefix
cmake/wine-run.sh --boot
cmake --preset windows -DCREWDESK_BUILD_TESTS=ON -DCREWDESK_WARNINGS_AS_ERRORS=ON \
    -DCREWDESK_LINUX_BUILD_DIR="$PWD/build" >/dev/null
cmake --build --preset windows -j "$(nproc)"
ctest --preset windows -j "$(nproc)" --no-tests=error
cleanup_wine
unset WINEPREFIX

cmake --preset asan -DCREWDESK_BUILD_TESTS=ON -DCREWDESK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)" --no-tests=error

# The fuzz targets need clang's libFuzzer with the sanitizers. Only a machine without
# clang++ skips this part; a clang++ that cannot link them is a failure, with its log.
probe=$(mktemp -d)
trap 'rm -rf "$probe" "$wine_prefix"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
    >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null; then
    echo "test: fuzzing skipped: clang++ is not installed"
elif ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >"$probe/log" 2>&1; then
    echo "test: FAIL: clang++ cannot link libFuzzer with the sanitizers" \
        "(scripts/install-deps.sh --test installs clang and libclang-rt-14-dev):" >&2
    cat "$probe/log" >&2
    exit 1
else
    if [[ "${CI:-}" == true ]]; then
        seconds=${FUZZ_SECONDS:-60}
    else
        seconds=${FUZZ_SECONDS:-10}
    fi
    FUZZ_BUILD_DIR=$PWD/build/fuzz-build fuzz/run.sh "$seconds"
fi
