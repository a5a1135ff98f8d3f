#!/usr/bin/env bash
# Saving onto a real disk that refuses: a tiny tmpfs filled up (no room for the new image,
# then no inode for the backup) and a tmpfs remounted read-only. Each save fails with
# "Internal error           " on the message line, editing goes on, and the campaign file
# is untouched; a read-only campaign still loads. Needs the right to mount: skipped, saying
# why, where mounting is refused.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: mounting a tmpfs needs root"
    exit 77
fi
mnt=$scratch/mnt
mkdir "$mnt"
cleanup() {
    cd /
    if mountpoint -q "$mnt"; then
        umount "$mnt" || umount -l "$mnt"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=8k tmpfs "$mnt" 2>mount.log; then
    echo "skipped: mount -t tmpfs is refused here: $(head -1 mount.log)"
    exit 77
fi
umount "$mnt"

"$DEMO" . >/dev/null
mv DEMO.BSG "$scratch/demo.orig"
save_keys=' DEMO{Enter}{Down}+{F10}'

# expect_failed_save CASE: the message of a failed save, the key loop still reading keys
# (Escape, N ends the program), and the campaign untouched
expect_failed_save() {
    (cd "$mnt" && replay "$save_keys" --text "$scratch/$1.txt" >/dev/null)
    expect_equal "$1: message" "Internal error           " "$(cells "$scratch/$1.txt" 7 30 25)"
    expect_equal "$1: the program goes on" ended \
        "$(cd "$mnt" && replay "$save_keys{Esc}n")"
    cmp -s "$mnt/DEMO.BSG" "$scratch/demo.orig" || fail "$1: the campaign file changed"
    [[ ! -e "$mnt/{}" ]] || fail "$1: the swap name was left behind"
}

# A full disk: the backup is created but the image does not fit.
mount -t tmpfs -o size=8k tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
dd if=/dev/zero of="$mnt/filler" bs=4096 2>/dev/null || true
expect_failed_save "full disk"
# Once there is room again the same save goes through.
rm "$mnt/filler"
(cd "$mnt" && replay "$save_keys" >/dev/null)
cmp -s "$mnt/DEM}.BSG" demo.orig || fail "after freeing room: the backup is not the old campaign"
[[ $(stat -c %s "$mnt/DEMO.BSG") -eq 822 ]] || fail "after freeing room: the save is not 822 bytes"
umount "$mnt"

# No inode left: the backup cannot even be created.
mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
expect_failed_save "no inode left"
umount "$mnt"

# Read-only: the campaign loads and shows, the save fails on the backup.
mount -t tmpfs -o size=64k tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
mount -o remount,ro "$mnt"
(cd "$mnt" && replay ' demo{Enter}' --text "$scratch/readonly.txt" >/dev/null)
if ! diff -u "$TEST_DATA/demo_header.txt" <(head -8 readonly.txt); then
    fail "read-only: the campaign does not load"
fi
expect_failed_save "read-only"
expect_equal "read-only: files" "DEMO.BSG" "$(ls -A "$mnt")"
umount "$mnt"

echo "faults tried: full disk, no inode left, read-only"
finish
