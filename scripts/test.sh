#!/usr/bin/env bash
# Installs what is missing, builds CREWDESK with warnings as errors and runs every test,
# then builds the asan preset (address and undefined sanitizers) and runs the whole suite
# again there. The fuzz targets run once, from the default build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake --preset default -DCREWDESK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"

cmake --preset asan -DCREWDESK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)" --exclude-regex '^e2e\.fuzz_regression$'
