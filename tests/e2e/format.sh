#!/usr/bin/env bash
# Every C++ source is clang-formatted with the project's .clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v clang-format >/dev/null; then
    echo "skipped: clang-format is not installed"
    exit 77
fi
cd "$root"
mapfile -t sources < <(find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files formatted"
