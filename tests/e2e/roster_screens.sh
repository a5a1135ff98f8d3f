#!/usr/bin/env bash
# The whole roster screen of the demo campaign against golden dumps: crew member 1 with
# mission 1 as the first display shows them, and substitute 11 with mission 3, whose
# target takes both rows.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null

expect_equal "first display" waiting "$(replay ' DEMO{Enter}' --text first.txt --colours first.col)"
if ! diff -u "$TEST_DATA/roster_member1.txt" first.txt; then
    fail "crew member 1 and mission 1 differ from the golden text"
fi
if ! diff -u "$TEST_DATA/roster_member1.colours" first.col; then
    fail "crew member 1 and mission 1 differ from the golden colours"
fi

# P ten times: member 11, the first substitute; M twice: mission 3. Neither moves the star.
replay ' DEMO{Enter}PPPPPPPPPPMM' --text substitute.txt >/dev/null
if ! diff -u "$TEST_DATA/roster_member11_mission3.txt" substitute.txt; then
    fail "crew member 11 and mission 3 differ from the golden text"
fi

# Twenty more presses of P come back to the same screen; "-" on line 10 goes back one.
replay ' DEMO{Enter}PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPMM' --text round.txt >/dev/null
cmp -s substitute.txt round.txt || fail "P twenty times did not come back to member 11"
replay ' DEMO{Enter}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}-' --text last.txt \
    >/dev/null
expect_equal "minus on line 10 from member 1" " 20 " "$(cells last.txt 9 24 4)"
expect_equal "member 20 is a substitute" "Substitute" "$(cells last.txt 9 36 10)"
expect_equal "star on line 10" "*" "$(cells last.txt 9 23 1)"

finish
