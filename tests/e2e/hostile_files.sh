#!/usr/bin/env bash
# What a real directory can hold under a save name: a symbolic link, a directory, a FIFO,
# a file without read permission. Each is refused with "Error opening file       " and the
# prompt again; as the backup name, the save refuses with "Not saved: backup blocked" and
# editing goes on. Nothing is followed, emptied or left behind, and nothing hangs.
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
output=$(timeout 10 "$REPLAY" --keys ' CAMP{Enter}{Down}+{F10}' --text blocked.txt) ||
    fail "symbolic link as the backup: the run failed"
expect_equal "symbolic link as the backup: run" waiting "$output"
expect_equal "symbolic link as the backup: message" "Not saved: backup blocked" \
    "$(cells blocked.txt 7 30 25)"
expect_equal "symbolic link as the backup: editing goes on" "*" "$(cells blocked.txt 4 26 1)"
cmp -s CAMP.BSG demo.orig || fail "symbolic link as the backup: the campaign changed"
cmp -s outside/TARGET.BSG demo.orig || fail "symbolic link as the backup: the target changed"
[[ -L 'CAM}.BSG' ]] || fail "symbolic link as the backup: the link was replaced"

mkdir FOLDER.BSG
refused "directory" ' FOLDER{Enter}'
[[ -d FOLDER.BSG ]] || fail "directory: it is gone"

mkfifo PIPE.BSG
refused "FIFO" ' PIPE{Enter}'
[[ -p PIPE.BSG ]] || fail "FIFO: it is gone"

# A file its user may not read, tried as a user without root's rights over files.
unprivileged_replay
own_unprivileged locked
cp demo.orig locked/LOCKED.BSG
chmod 000 locked/LOCKED.BSG
output=$(cd locked && unprivileged timeout 10 "$UNPRIVILEGED_REPLAY" --keys ' LOCKED{Enter}' \
    --text unreadable.txt) || fail "no read permission: the run failed"
expect_equal "no read permission: run" waiting "$output"
expect_equal "no read permission: message" "Error opening file       " \
    "$(cells locked/unreadable.txt 7 30 25)"
chmod 600 locked/LOCKED.BSG
cmp -s locked/LOCKED.BSG demo.orig || fail "no read permission: the file changed"
expect_equal "no read permission: files" "LOCKED.BSG unreadable.txt" "$(ls locked | tr '\n' ' ' | sed 's/ $//')"
rm -r locked bin

expect_equal "files left" \
    "CAMP.BSG CAM}.BSG FOLDER.BSG LINKED.BSG PIPE.BSG demo.orig outside" \
    "$(ls | grep -v '\.txt$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
finish
