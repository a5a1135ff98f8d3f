#!/usr/bin/env bash
# Runs one end-to-end script with crewdesk-replay.js in place of the native runner.
#   run_twin.sh compare SCRIPT   each run of the runner made twice, native and web, and
#                                compared byte for byte (tests/web/twin_replay.py)
#   run_twin.sh web SCRIPT       the web runner alone, where a copy of the directory cannot
#                                stand for it (the disk itself is under test)
# Needs NATIVE_REPLAY and WEB_REPLAY besides what the script needs. Passes when the
# script passes and, comparing, every compared run was the same and there was one.
set -euo pipefail
mode=$1
script=$2
: "${NATIVE_REPLAY:?NATIVE_REPLAY must name the native crewdesk-replay}"
: "${WEB_REPLAY:?WEB_REPLAY must name crewdesk-replay.js}"
command -v node >/dev/null || { echo "FAIL: node is not installed" >&2; exit 1; }

# Copies another user may run (a test may drop root's rights; the build may lie where that
# user may not look), and a log every user may write.
runners=$(mktemp -d)
trap 'rm -rf "$runners"' EXIT
chmod 755 "$runners"
cp "$NATIVE_REPLAY" "$runners/crewdesk-replay"
cp "$WEB_REPLAY" "$runners/crewdesk-replay.js"
cp "$(dirname "$0")/twin_replay.py" "$runners/twin_replay.py"
chmod 755 "$runners"/*
export TWIN_NATIVE=$runners/crewdesk-replay TWIN_WEB=$runners/crewdesk-replay.js
export TWIN_LOG=$runners/twin.log
: >"$TWIN_LOG"
chmod 666 "$TWIN_LOG"

status=0
case $mode in
    compare) REPLAY=$runners/twin_replay.py bash "$script" || status=$? ;;
    web) REPLAY=$TWIN_WEB bash "$script" || status=$? ;;
    *) echo "usage: run_twin.sh compare|web SCRIPT" >&2; exit 2 ;;
esac
if [[ $status -eq 77 ]]; then
    exit 77  # the script skipped, saying why
fi
if [[ $mode == compare ]]; then
    same=$(grep -c '^same: ' "$TWIN_LOG" || true)
    uncompared=$(grep -c '^not compared ' "$TWIN_LOG" || true)
    echo "native and web runs the same: $same; not compared: $uncompared"
    grep '^not compared ' "$TWIN_LOG" | sed 's/^/  /' || true
    if grep -q '^DIFFERENT: ' "$TWIN_LOG"; then
        echo "FAIL: the web runner differs from the native one:" >&2
        awk '/^DIFFERENT: / { shown = 1; print; next } /^  / && shown { print; next } { shown = 0 }' \
            "$TWIN_LOG" >&2
        status=1
    elif [[ $same -eq 0 && $status -eq 0 ]]; then
        echo "FAIL: no run of the runner was compared" >&2
        status=1
    fi
fi
exit "$status"
