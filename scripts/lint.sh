#!/usr/bin/env bash
# The checks that read the sources instead of running them: every C++ file formatted
# with the project's .clang-format (clang-format 14), and every #include of src/ pointing
# the way the README's architecture section allows (the suite's IncludeRules tests, run
# from a build made with the tests).
#   scripts/lint.sh [BUILD_DIR]     BUILD_DIR defaults to build/
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
status=0

if ! command -v clang-format >/dev/null; then
    echo "lint: clang-format is not installed (scripts/install-deps.sh --test installs it)" >&2
    exit 1
fi
mapfile -t sources < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) | sort)
if clang-format --dry-run --Werror "${sources[@]}"; then
    echo "lint: ${#sources[@]} files formatted"
else
    echo "lint: files not formatted; clang-format -i them" >&2
    status=1
fi

tests=$build/tests/crewdesk_tests
if [[ ! -x $tests ]]; then
    echo "lint: no $tests to check the includes with; build $build with the tests first" >&2
    exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$tests" --gtest_filter='IncludeRules.*' >"$log" 2>&1; then
    echo "lint: every include follows the layers"
else
    cat "$log" >&2
    echo "lint: includes against the layers" >&2
    status=1
fi
exit $status
