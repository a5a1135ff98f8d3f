#!/usr/bin/env bash
# What a real directory can hold under a save name: a symbolic link (to the campaign or as
# the backup), a directory, a FIFO, a file without read permission. Each is refused with
# "Error opening file       " and the prompt again; nothing is followed, emptied or left
# behind, and nothing hangs.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
mkdir outside
cp demo.orig outside/TARGET.BSG

# refused CASE KEYS: the file error and the prompt again, within ten seconds
refused() {
    local output
    output=$(timeout 10 "$REPLAY" --keys "$2" --text "$1.txt") || fail "$1: the run failed"
    expect_equal "$1: run" waiting "$output"
    expect_equal "$1: message" "Error opening file       " "$(cells "$1.txt" 7 30 25)"
    expect_equal "$1: prompt" "░░░░░░░░" "$(cells "$1.txt" 2 22 8)"
}

ln -s outside/TARGET.BSG LINKED.BSG
refused "symbolic link" ' LINKED{Enter}'
cmp -s outside/TARGET.BSG demo.orig || fail "symbolic link: the target changed"

# A symbolic link as the backup name: the save stops before it writes anything.
cp demo.orig CAMP.BSG
ln -s outside/TARGET.BSG 'CAM}.BSG'
refused "symbolic link as the backup" ' CAMP{Enter}{F10}'
cmp -s CAMP.BSG demo.orig || fail "symbolic link as the backup: the campaign changed"
cmp -s outside/TARGET.BSG demo.orig || fail "symbolic link as the backup: the target changed"
[[ -L 'CAM}.BSG' ]] || fail "symbolic link as the backup: the link was replaced"

mkdir FOLDER.BSG
refused "directory" ' FOLDER{Enter}'
[[ -d FOLDER.BSG ]] || fail "directory: it is gone"

mkfifo PIPE.BSG
refused "FIFO" ' PIPE{Enter}'
[[ -p PIPE.BSG ]] || fail "FIFO: it is gone"

if [[ $(id -u) -ne 0 ]]; then
    cp demo.orig LOCKED.BSG
    chmod 000 LOCKED.BSG
    refused "no read permission" ' LOCKED{Enter}'
    chmod 600 LOCKED.BSG
    cmp -s LOCKED.BSG demo.orig || fail "no read permission: the file changed"
else
    echo "not tried: a file without read permission (root reads it anyway; the C++ tests" \
        "fail its open instead)"
fi

expect_equal "files left" "CAMP.BSG CAM}.BSG FOLDER.BSG LINKED.BSG PIPE.BSG demo.orig outside" \
    "$(ls | grep -v '\.txt$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
finish
