#!/usr/bin/env bash
# crewdesk-replay on its own: its command line, its outputs and the start-up screen.
source "$(dirname "$0")/lib/common.bash"

# Usage errors exit 2 with a message and run nothing.
for bad in "--keys {Nope}" "--keys {Enter" "--keys {Char:300}" "--frobnicate" "--png"; do
    set +e
    # shellcheck disable=SC2086
    "$REPLAY" $bad >out.txt 2>err.txt
    status=$?
    set -e
    expect_equal "exit status of '$bad'" 2 "$status"
    [[ -s err.txt ]] || fail "no message on standard error for '$bad'"
done

# The start-up screen after the title: frames, labels, the file-name field.
expect_equal "last line" waiting "$(replay ' ' --text start.txt --colours start.col \
    --png start.png --events start.ev)"
if ! diff -u "$TEST_DATA/startup.txt" start.txt; then
    fail "start-up text differs from the golden dump"
fi
if ! diff -u "$TEST_DATA/startup.colours" start.col; then
    fail "start-up colours differ from the golden dump"
fi
expect_equal "pixel (2,5)" 13 "$(pixel start.png 2 5)"
expect_equal "pixel (2,6)" 11 "$(pixel start.png 2 6)"
expect_equal "pixel (10,20) inside the header" 0 "$(pixel start.png 10 20)"
expect_equal "pixel (635,115)" 13 "$(pixel start.png 635 115)"
[[ ! -s start.ev ]] || fail "tones at start-up"

# A key file does the same as --keys; Escape at the prompt ends the program.
printf ' DE{Esc}\n' >keys.txt
expect_equal "ended by Escape" ended "$("$REPLAY" --keys-file keys.txt)"

finish
