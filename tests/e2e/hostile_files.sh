#!/usr/bin/env bash
# What a real directory can hold under a save name: a symbolic link that leads nowhere, to
# a directory or to a FIFO, a directory, a FIFO, a file without read permission. Each is
# refused with "Error opening file       " and the prompt again; as the backup name, a
# link makes the save refuse with "Not saved: backup blocked" and editing goes on. Nothing
# is emptied or left behind, nothing hangs, and a FIFO is never opened: a writer waiting
# on it goes on waiting. (A link to a campaign opens: tests/e2e/linked_campaigns.sh.)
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

ln -s outside/GONE.BSG DANGLING.BSG
refused "a link that leads nowhere" ' DANGLING{Enter}'
ln -s outside TODIR.BSG
refused "a link to a directory" ' TODIR{Enter}'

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
ln -s PIPE.BSG TOPIPE.BSG
# A writer waiting for a reader: opening the FIFO would let it go on to a write with no
# reader left, which kills it (SIGPIPE).
(exec 3>PIPE.BSG && printf 'x' >&3) &
writer=$!
refused "FIFO" ' PIPE{Enter}'
refused "a link to a FIFO" ' TOPIPE{Enter}'
sleep 0.3
kill -0 "$writer" 2>/dev/null || fail "FIFO: the writer waiting on it was woken"
expect_equal "FIFO: what the writer writes once read" x "$(timeout 10 cat PIPE.BSG)"
writer_status=0
wait "$writer" || writer_status=$?
expect_equal "FIFO: the writer's status" 0 "$writer_status"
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
    "CAMP.BSG CAM}.BSG DANGLING.BSG FOLDER.BSG PIPE.BSG TODIR.BSG TOPIPE.BSG demo.orig outside" \
    "$(ls | grep -v '\.txt$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
finish
