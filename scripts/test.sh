#!/usr/bin/env bash
# Installs what is missing, builds CREWDESK with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
cmake --preset default -DCREWDESK_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
