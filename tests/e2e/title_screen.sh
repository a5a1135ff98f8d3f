#!/usr/bin/env bash
# The title as crewdesk-replay shows it while it waits for its key, pixel for pixel; any
# key then passes it.
source "$(dirname "$0")/lib/common.bash"

expect_equal "waiting at the title" waiting "$(replay '' --png title.png --text title.txt)"
if ! cmp -s "$TEST_DATA/title.png" title.png; then
    fail "the title differs from tests/data/title.png"
fi
expect_equal "disclaimer, row 27" "CREWDESK is free software" "$(cells title.txt 27 6 25)"
expect_equal "the game's name" "for Microprose 'B17 Flying Fortress'" "$(cells title.txt 23 21 36)"

# An arrow key passes the title like any other; the start-up screen follows.
replay '{Up}' --text start.txt >/dev/null
if ! diff -u "$TEST_DATA/startup.txt" start.txt; then
    fail "an arrow key did not pass the title to the start-up screen"
fi

finish
