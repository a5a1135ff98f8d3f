#!/usr/bin/env bash
# On a disk that ignores case (exFAT, through the FUSE driver, on a loop device), a name
# typed in another case than the directory lists finds the campaign, and the save keeps
# the names the directory lists, the campaign's and its backup's: typing "demo" never
# renames DEMO.BSG to demo.BSG. Needs root, /dev/fuse, a loop device, exfat-fuse and
# exfatprogs: skipped, saying why, where the system has none of these.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"
# Recoveries of unsaved edits go to a state folder of the test's own.
export XDG_STATE_HOME=$scratch/state

skip() {
    echo "skipped: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "mounting a disk image needs root"
[[ -c /dev/fuse ]] || skip "this system has no FUSE device"
[[ -c /dev/loop-control ]] || skip "this system has no loop devices"
command -v mount.exfat-fuse >/dev/null || skip "exfat-fuse is not installed"
command -v mkfs.exfat >/dev/null || skip "exfatprogs is not installed"

mnt=$scratch/mnt
mkdir "$mnt"
loop=""
cleanup() {
    cd /
    if mountpoint -q "$mnt"; then
        fusermount -u "$mnt" || umount -l "$mnt"
    fi
    [[ -n $loop ]] && losetup -d "$loop"
    rm -rf "$scratch"
}
trap cleanup EXIT
truncate -s 16M disk.img
mkfs.exfat disk.img >mkfs.log 2>&1 || { cat mkfs.log >&2; fail "mkfs.exfat failed"; finish; }
if ! loop=$(losetup -f --show disk.img 2>losetup.log); then
    loop=""
    # Only a system that gives no loop device, or lets no one here have one (a container
    # without the capability), skips; losetup failing otherwise is a failure.
    if grep -qiE 'no such device|could not find any free loop device|not permitted|permission denied' losetup.log; then
        skip "no loop device to be had: $(head -1 losetup.log)"
    fi
    cat losetup.log >&2
    fail "losetup failed"
    finish
fi
if ! mount.exfat-fuse "$loop" "$mnt" >mount.log 2>&1; then
    if grep -qiE 'fuse: device not found|not permitted|permission denied' mount.log; then
        skip "this system may not mount FUSE here: $(head -1 mount.log)"
    fi
    cat mount.log >&2
    fail "mount.exfat-fuse failed"
    finish
fi
# The point of the test: this disk finds a name in another case.
echo probe >"$mnt/PROBE.TXT"
[[ -e $mnt/probe.txt ]] || fail "the exFAT disk does not ignore case"
rm "$mnt/PROBE.TXT"

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig

# saved CASE TYPED BACKUP: the campaign DEMO.BSG (and BACKUP, when not empty, as its older
# backup) typed as TYPED, edited and saved; the directory lists the same names after.
saved() {
    local what=$1 typed=$2 backup=$3
    rm -f "$mnt"/*
    cp demo.orig "$mnt/DEMO.BSG"
    local listed="DEMO.BSG"
    if [[ -n $backup ]]; then
        printf 'older' >"$mnt/$backup"
        listed="DEMO.BSG $backup"
    fi
    local output
    output=$(cd "$mnt" && timeout 20 "$REPLAY" --keys " $typed{Enter}{Down}+{F10}" \
        --text "$scratch/$what.txt" --events "$scratch/$what.events") ||
        fail "$what: the run failed"
    expect_equal "$what: run" waiting "$output"
    expect_equal "$what: message" "                         " "$(cells "$what.txt" 7 30 25)"
    expect_equal "$what: title" "title CREWDESK - DEMO.BSG" "$(grep '^title' "$what.events" | tail -1)"
    [[ -n $backup ]] || listed="DEMO.BSG DEM}.BSG"
    expect_equal "$what: the names listed" "$listed" "$(ls -A "$mnt" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
    cmp -s "$mnt/DEMO.BSG" demo.orig && fail "$what: the campaign was not saved"
    local kept=${backup:-DEM\}.BSG}
    cmp -s "$mnt/$kept" demo.orig || fail "$what: the backup $kept is not the old campaign"
}

saved "typed in another case" demo ""
saved "typed as listed" DEMO ""
saved "a backup listed in its own case" Demo 'dem}.bsg'
finish
