#!/usr/bin/env bash
# A campaign reached through a symbolic link, typed at the prompt: the file the link leads
# to opens (through a chain of links too), the title and the header name it, and a save
# replaces it in its own directory, with its backup named after it there, no file left
# behind, and the link as it was. A link to a file whose name the prompt could not take
# is refused with "Error opening file       " and the prompt again, which still looks in
# the directory it looked in. (Named on the command line or dropped, a link reaches the
# prompt the same way: tests/savefile/file_names_test.cpp.)
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"
# Recoveries of unsaved edits go to a state folder of the test's own.
export XDG_STATE_HOME=$scratch/state

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
mkdir games outside hop
cp demo.orig outside/TARGET.BSG
cp demo.orig outside/LONGNAME9.BSG
cp demo.orig outside/NOTES.TXT
cp demo.orig games/HOME.BSG
ln -s ../outside/TARGET.BSG games/LINKED.BSG
ln -s "$scratch/outside/TARGET.BSG" hop/HOP.BSG
ln -s ../hop/HOP.BSG games/CHAIN.BSG
ln -s ../outside/LONGNAME9.BSG games/LONG.BSG
ln -s ../outside/NOTES.TXT games/NOTES.BSG

# listing DIR: its entries, links with where they lead
listing() {
    (cd "$1" && for f in $(ls -A | LC_ALL=C sort); do
        if [[ -L $f ]]; then echo "$f->$(readlink "$f")"; else echo "$f"; fi
    done) | tr '\n' ' ' | sed 's/ $//'
}
games_before=$(listing games)

for link in LINKED CHAIN; do
    rm -f outside/'TARGE}.BSG' && cp demo.orig outside/TARGET.BSG
    output=$(cd games && timeout 10 "$REPLAY" --keys " $link{Enter}{Down}+{F10}" \
        --text "$scratch/$link.txt" --events "$scratch/$link.events") ||
        fail "$link: the run failed"
    expect_equal "$link: run" waiting "$output"
    expect_equal "$link: the header's name" "TARGET  " "$(cells "$link.txt" 2 22 8)"
    expect_equal "$link: message" "                         " "$(cells "$link.txt" 7 30 25)"
    expect_equal "$link: titles" \
        "title CREWDESK - TARGET.BSG|title CREWDESK - TARGET.BSG *|title CREWDESK - TARGET.BSG" \
        "$(grep '^title' "$link.events" | tr '\n' '|' | sed 's/|$//')"
    cmp -s outside/'TARGE}.BSG' demo.orig || fail "$link: the backup beside the target is not the old campaign"
    cmp -s outside/TARGET.BSG demo.orig && fail "$link: the target was not saved"
    expect_equal "$link: the target's directory" "LONGNAME9.BSG NOTES.TXT TARGET.BSG TARGE}.BSG" \
        "$(listing outside)"
    expect_equal "$link: the link's directory" "$games_before" "$(listing games)"
    expect_equal "$link: the chain's middle" "HOP.BSG->$scratch/outside/TARGET.BSG" "$(listing hop)"
done

# Refused, then a campaign of the link's own directory typed in the same run loads.
for link in LONG NOTES; do
    output=$(cd games && timeout 10 "$REPLAY" --keys " $link{Enter}" --text "$scratch/$link.txt") ||
        fail "$link: the run failed"
    expect_equal "$link: run" waiting "$output"
    expect_equal "$link: message" "Error opening file       " "$(cells "$link.txt" 7 30 25)"
    expect_equal "$link: prompt" "░░░░░░░░" "$(cells "$link.txt" 2 22 8)"
    output=$(cd games && timeout 10 "$REPLAY" --keys " $link{Enter}HOME{Enter}" \
        --events "$scratch/$link.events") || fail "$link then HOME: the run failed"
    expect_equal "$link then HOME: title" "title CREWDESK - HOME.BSG" "$(grep '^title' "$link.events")"
done
cmp -s outside/LONGNAME9.BSG demo.orig || fail "the long-named target changed"
expect_equal "the link's directory at the end" "$games_before" "$(listing games)"
finish
