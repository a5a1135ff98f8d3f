#!/usr/bin/env bash
# Saving onto a real disk that refuses: a tiny tmpfs filled up (no room for the new image),
# one without a free inode (no room for a new file), one remounted read-only, one whose
# backup's name is busy (a mount point). Each save says why it did not happen on the
# message line, leaves the campaign, its backup and the directory as they were, and
# editing goes on; once the cause is mended, F10 in the same run saves the same edits. A read-only campaign still loads. Needs root, to mount: skipped,
# saying why, without it or on a system without tmpfs.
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
    if mountpoint -q "$mnt/DEM}.BSG" 2>/dev/null; then
        umount "$mnt/DEM}.BSG" || umount -l "$mnt/DEM}.BSG"
    fi
    if mountpoint -q "$mnt"; then
        umount "$mnt" || umount -l "$mnt"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=8k tmpfs "$mnt" >mount.log 2>&1; then
    # Only a system without tmpfs skips; root refused a mount is a failure.
    if grep -q 'unknown filesystem type' mount.log; then
        echo "skipped: this system does not support tmpfs: $(head -1 mount.log)"
        exit 77
    fi
    echo "FAIL: mount -t tmpfs failed:" >&2
    cat mount.log >&2
    exit 1
fi
umount "$mnt"

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
edit=' DEMO{Enter}{Down}+'
# The image the edit saves, from a disk with room.
mkdir roomy && cp demo.orig roomy/DEMO.BSG
(cd roomy && replay "$edit{F10}" >/dev/null)
cp roomy/DEMO.BSG demo.new
cmp -s demo.new demo.orig && fail "the edit changes nothing"

# refused CASE MESSAGE MEND...: with the disk as it is, F10 after the edit gives MESSAGE and
# changes nothing; then, in one run, F10 fails the same way, MEND mends the disk between two
# keys, and F10 saves the edits made before the failure.
refused() {
    local what=$1 message=$2
    shift 2
    local listing
    listing=$(cd "$mnt" && ls -l --time-style=+ && cat -- * | md5sum)
    (cd "$mnt" && replay "$edit{F10}" --text "$scratch/$what.txt" >/dev/null)
    expect_equal "$what: message" "$message" "$(cells "$scratch/$what.txt" 7 30 25)"
    expect_equal "$what: editing goes on" "*" "$(cells "$scratch/$what.txt" 4 26 1)"
    expect_equal "$what: the directory" "$listing" \
        "$(cd "$mnt" && ls -l --time-style=+ && cat -- * | md5sum)"

    piped_start "$mnt"
    piped_keys "$edit{F10}"
    expect_equal "$what: the directory before mending" "$listing" \
        "$(cd "$mnt" && ls -l --time-style=+ && cat -- * | md5sum)"
    "$@"
    piped_keys "{F10}"
    piped_keys '{Esc}n'
    piped_end
    expect_equal "$what: the run" ended "$piped_result"
    cmp -s "$mnt/DEMO.BSG" demo.new || fail "$what: after mending, the edits are not saved"
    cmp -s "$mnt/DEM}.BSG" demo.orig || fail "$what: after mending, the backup is not the old campaign"
    expect_equal "$what: files after the save" "DEMO.BSG DEM}.BSG" \
        "$(ls -A "$mnt" | grep -v filler | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
}

# A full disk: the new image does not fit.
mount -t tmpfs -o size=8k tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
dd if=/dev/zero of="$mnt/filler" bs=4096 2>/dev/null || true
refused "full disk" "Not saved: disk full     " rm "$mnt/filler"
umount "$mnt"

# No inode left: no file can be made for the new image.
mount -t tmpfs -o size=64k,nr_inodes=2 tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
refused "no inode left" "Not saved: disk full     " mount -o remount,nr_inodes=16 "$mnt"
umount "$mnt"

# Read-only: the campaign loads and shows, the save is refused.
mount -t tmpfs -o size=64k tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
mount -o remount,ro "$mnt"
(cd "$mnt" && replay ' demo{Enter}' --text "$scratch/readonly.txt" >/dev/null)
if ! diff -u "$TEST_DATA/demo_header.txt" <(head -8 readonly.txt); then
    fail "read-only: the campaign does not load"
fi
refused "read-only" "Not saved: read-only     " mount -o remount,rw "$mnt"
umount "$mnt"

# Busy: the backup's name a mount point (a file bound over it), which no rename may
# replace (EBUSY), as a file another program holds is on Windows.
mount -t tmpfs -o size=64k tmpfs "$mnt"
cp demo.orig "$mnt/DEMO.BSG"
cp demo.orig "$mnt/DEM}.BSG"
cp demo.orig bound.BSG
mount --bind bound.BSG "$mnt/DEM}.BSG"
refused "busy" "Not saved: file in use   " umount "$mnt/DEM}.BSG"
umount "$mnt"

echo "faults tried: full disk, no inode left, read-only, busy, each mended between two keys"
finish
