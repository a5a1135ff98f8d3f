#!/usr/bin/env bash
# Runs a Windows program under Wine as the build and the tests need it: no debug chatter,
# bytes on the console kept as written (a UTF-8 locale), no offer to install Mono or
# Gecko, and a prefix that has finished its first start. The prefix is $WINEPREFIX, or
# one beside the program (the build tree's own) when that is not set.
#   wine-run.sh program.exe [arguments...]
#   wine-run.sh --boot      only prepare the prefix
set -euo pipefail

export WINEDEBUG=-all
export LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [[ -z ${WINEPREFIX:-} ]]; then
    if [[ ${1:-} == --boot ]]; then
        echo "wine-run.sh: --boot needs WINEPREFIX" >&2
        exit 2
    fi
    WINEPREFIX="$(cd "$(dirname "$1")" && pwd)/wine-prefix"
fi
export WINEPREFIX

wine=$(command -v wine || true)
if [[ -z $wine ]]; then
    echo "wine-run.sh: wine is not installed (scripts/install-deps.sh --test)" >&2
    exit 127
fi

# The first start builds the prefix; one process does it while others wait for it.
mkdir -p "$WINEPREFIX"
{
    flock 9
    if [[ ! -f $WINEPREFIX/.crewdesk-booted ]]; then
        if ! "$wine" wineboot -i >"$WINEPREFIX/boot.log" 2>&1 || ! wineserver -w; then
            echo "wine-run.sh: wineboot failed in $WINEPREFIX:" >&2
            cat "$WINEPREFIX/boot.log" >&2
            exit 1
        fi
        if [[ ! -f $WINEPREFIX/system.reg || ! -d $WINEPREFIX/drive_c/windows/system32 ]]; then
            echo "wine-run.sh: wineboot left no prefix in $WINEPREFIX:" >&2
            cat "$WINEPREFIX/boot.log" >&2
            exit 1
        fi
        touch "$WINEPREFIX/.crewdesk-booted"
    fi
} 9>"$WINEPREFIX/.crewdesk-boot-lock"

if [[ $1 == --boot ]]; then
    exit 0
fi
exec "$wine" "$@"
