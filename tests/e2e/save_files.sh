#!/usr/bin/env bash
# Loading and saving through crewdesk-replay on a real directory: missing, empty and
# refused names, the header of a loaded campaign, and the backup names of saves. Loading
# creates and deletes nothing; a save leaves nothing of its own behind.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
cp DEMO.BSG demo.orig

# A name that names no file: the message, and nothing left behind.
replay ' NOSUCH{Enter}' --text missing.txt >/dev/null
expect_equal "missing name message" "Save file not found      " "$(cells missing.txt 7 30 25)"
[[ ! -e NOSUCH.BSG ]] || fail "the empty file of a missing name was left behind"

# An existing empty file is reported the same way, and stays: it may be the game's, about
# to be written.
: >EMPTY.BSG
replay ' EMPTY{Enter}' --text empty.txt >/dev/null
expect_equal "empty file message" "Save file not found      " "$(cells empty.txt 7 30 25)"
[[ -f EMPTY.BSG && ! -s EMPTY.BSG ]] || fail "the empty file did not stay as it was"
rm EMPTY.BSG

# A name holding a path separator is refused and nothing outside is touched.
mkdir -p inner
replay ' ../x{Enter}' --text refused.txt >/dev/null
expect_equal "refused name message" "Error opening file       " "$(cells refused.txt 7 30 25)"
[[ ! -e ../x.BSG ]] || fail "a file was created outside the directory"
replay ' inner/x{Enter}' >/dev/null
[[ ! -e inner/x.BSG ]] || fail "a file was created in a subdirectory"

# The header of the demo campaign, typed in lower case.
replay ' demo{Enter}' --text header.txt >/dev/null
if ! diff -u "$TEST_DATA/demo_header.txt" <(head -8 header.txt); then
    fail "the header panel differs from the golden dump"
fi
cmp -s DEMO.BSG demo.orig || fail "loading changed the file"

# F10 twice: the file holds the latest image, the backup the first save's.
replay ' DEMO{Enter}{Down}+{F10}' >/dev/null
cp DEMO.BSG first.save
[[ $(stat -c %s DEMO.BSG) -eq 822 ]] || fail "the saved file is not 822 bytes"
cmp -s 'DEM}.BSG' demo.orig || fail "the first backup does not hold the original"
replay ' DEMO{Enter}{Down}+{F10}{Esc}n' >/dev/null
cmp -s 'DEM}.BSG' first.save || fail "the second backup does not hold the first save"
leftovers=$(ls -A | grep -E '^crewdesk-.*\.tmp$|^\{\}$' || true)
[[ -z $leftovers ]] || fail "files of the save left behind: $leftovers"

# Backup names: CAMP} backs up to CAMP{, a one-character name to }.
cp demo.orig 'CAMP}.BSG'
replay ' CAMP{RBrace}{Enter}{F10}' >/dev/null
cmp -s 'CAMP{.BSG' demo.orig || fail "CAMP} did not back up to CAMP{"
cp demo.orig A.BSG
replay ' A{Enter}{F10}' >/dev/null
cmp -s '}.BSG' demo.orig || fail "A did not back up to }"

# The backup follows the case of the file found.
mkdir lower && cd lower
cp ../demo.orig camp1.bsg
replay ' CAMP1{Enter}{F10}' >/dev/null
cmp -s 'camp}.bsg' ../demo.orig || fail "camp1.bsg did not back up to camp}.bsg"
cd ..

finish
