#!/usr/bin/env bash
# The command lines of the three programs, as processes and without a display: -h and
# --help, -V and --version print and exit 0; a help that cannot be written (a full
# standard output) exits 1 and says so; a usage error prints nothing on standard output,
# says why and how on standard error and exits 2. crewdesk-replay's help holds its whole
# key syntax and its outputs. Every manual page renders with groff -ww without a word.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"
source_dir=$(cd "$TEST_DATA/../.." && pwd)
version=$(sed -n 's/^project(crewdesk VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")

programs=("crewdesk-replay=$REPLAY" "crewdesk-demo=$DEMO")
[[ -n ${WINDOW:-} ]] && programs+=("crewdesk=$WINDOW")

# run PROGRAM ARGUMENT...: its status in $status, its outputs in out.txt and err.txt
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" >out.txt 2>err.txt || status=$?
}

for entry in "${programs[@]}"; do
    name=${entry%%=*}
    program=${entry#*=}
    for option in -h --help; do
        run "$program" "$option"
        expect_equal "$name $option: status" 0 "$status"
        expect_equal "$name $option: first line" "usage: $name" "$(head -1 out.txt | cut -d' ' -f1,2)"
        [[ ! -s err.txt ]] || fail "$name $option wrote to standard error: $(cat err.txt)"
        cp out.txt "help$option.txt"
    done
    cmp -s help-h.txt help--help.txt || fail "$name: -h and --help differ"
    for option in -V --version; do
        run "$program" "$option"
        expect_equal "$name $option: status" 0 "$status"
        expect_equal "$name $option" "$name $version" "$(cat out.txt)"
    done
    if [[ -w /dev/full ]]; then
        for option in --help --version; do
            status=0
            "$program" "$option" >/dev/full 2>err.txt || status=$?
            expect_equal "$name $option to a full disk: status" 1 "$status"
            grep -q "^$name: cannot write to standard output" err.txt ||
                fail "$name $option to a full disk said: [$(cat err.txt)]"
        done
    else
        echo "no /dev/full here: a full standard output is not tried"
    fi
    run "$program" --frobnicate
    expect_equal "$name --frobnicate: status" 2 "$status"
    [[ ! -s out.txt ]] || fail "$name --frobnicate wrote to standard output"
    grep -q -- "--frobnicate" err.txt || fail "$name --frobnicate did not name the option"
    grep -q "^usage: $name" err.txt || fail "$name --frobnicate showed no usage"
done

# The replay's help: every key name and every output of its contract.
"$REPLAY" --help >replay-help.txt
for word in --keys --keys-file --png --text --colours --events '{Enter}' '{Esc}' '{Tab}' \
    '{Bksp}' '{Up}' '{Down}' '{Left}' '{Right}' '{F1}' '{F12}' '{LBrace}' '{RBrace}' \
    '{Char:N}' '{Scan:N}' '{Close}' 'beep FREQUENCY TICKS' 'title TEXT' ended waiting; do
    grep -qF -- "$word" replay-help.txt || fail "crewdesk-replay --help does not mention $word"
done

# A second directory for the demo is a usage error; a missing one is a failure.
run "$DEMO" a b
expect_equal "crewdesk-demo with two directories: status" 2 "$status"
run "$DEMO" "$scratch/nowhere"
expect_equal "crewdesk-demo in a missing directory: status" 1 "$status"
[[ ! -e "$scratch/nowhere" ]] || fail "crewdesk-demo made the missing directory"

if command -v groff >/dev/null 2>&1; then
    for page in "$source_dir"/docs/*.6; do
        groff -ww -man -z "$page" >groff.txt 2>&1 || fail "groff fails on ${page##*/}"
        [[ ! -s groff.txt ]] || fail "groff -ww on ${page##*/}: $(cat groff.txt)"
    done
else
    echo "groff is not installed: the manual pages are not rendered"
fi

finish
