#!/usr/bin/env bash
# Everything about the campaign's file outlives a save, on a real disk with real users: its
# access list (a named user who may write still may, one who may only read still cannot
# write, the owning group gains nothing), its extended attributes and its inode flags
# (chattr +d), and none of what the new file would get from the directory's default access
# list. Where something cannot be kept (a security attribute only root may set, an owner
# that cannot be given away, a sandbox's user namespace that cannot name the listed user)
# the save goes on, says "Saved; access not copied " and grants no one more than before.
# Needs root to act as other users; the disk is the scratch directory's when it takes
# access lists, user attributes and flags, else a small ext4 image mounted here.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: trying what other users may do needs root"
    exit 77
fi
for tool in setfacl:acl getfacl:acl setfattr:attr getfattr:attr chattr:e2fsprogs \
    lsattr:e2fsprogs mkfs.ext4:e2fsprogs setpriv:util-linux unshare:util-linux; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "skipped: no ${tool%%:*} (package ${tool#*:})"
        exit 77
    fi
done

# Ids no account has: the listed user, and one in no list at all.
free_id() {
    local id=$1
    while getent passwd "$id" >/dev/null || getent group "$id" >/dev/null; do
        id=$((id + 1))
    done
    echo "$id"
}
peer=$(free_id 64000)
stranger=$(free_id $((peer + 1)))

disk=$scratch/disk
mkdir "$disk"
cleanup() {
    cd /
    if mountpoint -q "$disk"; then
        umount "$disk" || umount -l "$disk"
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# takes_all DIR: whether a file in DIR takes an access list, a user attribute and a flag.
takes_all() {
    local probe=$1/probe
    : >"$probe"
    local taken=0
    setfacl -m "u:$peer:r" "$probe" 2>/dev/null && setfattr -n user.probe -v 1 "$probe" \
        2>/dev/null && chattr +d "$probe" 2>/dev/null || taken=1
    rm -f "$probe"
    return $taken
}
if ! takes_all "$disk"; then
    echo "the scratch directory lacks access lists, user attributes or flags: an ext4 image"
    truncate -s 16M disk.img
    mkfs.ext4 -q -F disk.img >mkfs.log 2>&1 || { cat mkfs.log >&2; fail "mkfs.ext4"; finish; }
    if ! mount -o loop disk.img "$disk" >mount.log 2>&1; then
        if [[ ! -e /dev/loop-control ]] || grep -qiE 'permission denied|not permitted' mount.log
        then
            echo "skipped: this system does not let a disk image be mounted: $(head -1 mount.log)"
            exit 77
        fi
        echo "FAIL: mounting the ext4 image failed:" >&2
        cat mount.log >&2
        exit 1
    fi
    takes_all "$disk" || fail "the ext4 image takes no access list, user attribute or flag"
fi
chmod 755 "$scratch" "$disk"

unprivileged_replay
own_unprivileged out  # where the runner, as nobody, may write its pages
"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
edit=' DEMO{Enter}{Down}+{F10}'
mkdir edited && cp demo.orig edited/DEMO.BSG
(cd edited && replay "$edit" >/dev/null)

# access FILE: what each may do with FILE, as user:group=rw: the saver (nobody), the listed
# peer, a member of nobody's group, a member of root's group, and a stranger.
access() {
    local who read write answer=()
    for who in 65534:65534 "$peer:$peer" "$stranger:65534" "$stranger:0" \
        "$stranger:$stranger"; do
        read=- write=-
        setpriv --reuid="${who%:*}" --regid="${who#*:}" --clear-groups -- test -r "$1" && read=r
        setpriv --reuid="${who%:*}" --regid="${who#*:}" --clear-groups -- test -w "$1" && write=w
        answer+=("$who=$read$write")
    done
    echo "${answer[*]}"
}

# kept FILE: all a save should keep of FILE, as text.
kept() {
    stat -c '%a %u:%g' "$1"
    getfacl -n --omit-header "$1" 2>&1
    getfattr -d -m - -e hex --absolute-names "$1" 2>&1 | tail -n +2
    lsattr "$1" | cut -d' ' -f1
}

# campaign CASE MODE OWNER: the directory CASE of the disk, nobody's, holding the old
# campaign with MODE and OWNER.
campaign() {
    mkdir "$disk/$1"
    chown 65534:65534 "$disk/$1"
    cp demo.orig "$disk/$1/DEMO.BSG"
    chown "$3" "$disk/$1/DEMO.BSG"
    chmod "$2" "$disk/$1/DEMO.BSG"
}

# save CASE MESSAGE SAVER...: saves the edit in CASE running it under SAVER (a command
# prefix), checks the message line and that the edits are saved. Leaves the campaign's
# state before in was_kept and was_access.
save() {
    local what=$1 message=$2 file=$disk/$1/DEMO.BSG
    shift 2
    was_kept=$(kept "$file")
    was_access=$(access "$file")
    (cd "$disk/$what" && "$@" --keys "$edit" --text "$scratch/out/$what.txt" >/dev/null) ||
        fail "$what: the run failed"
    expect_equal "$what: message" "$message" "$(cells "$scratch/out/$what.txt" 7 30 25)"
    cmp -s "$file" edited/DEMO.BSG || fail "$what: the edits were not saved"
    cmp -s "$disk/$what/DEM}.BSG" demo.orig || fail "$what: the backup is not the old campaign"
}

# no_wider CASE: no one may do more with the saved campaign than with the old one.
no_wider() {
    local now before after
    now=$(access "$disk/$1/DEMO.BSG")
    read -ra before <<<"$was_access"
    read -ra after <<<"$now"
    for i in "${!before[@]}"; do
        if [[ ${after[i]: -2:1} == r && ${before[i]: -2:1} != r ||
            ${after[i]: -1} == w && ${before[i]: -1} != w ]]; then
            fail "$1: access widened: before [$was_access], after [$now]"
            return
        fi
    done
}

as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups -- "$UNPRIVILEGED_REPLAY")

# A listed user who may write, one who may only read; an attribute and a flag the player
# set. Everything stays, and so does what everyone may do.
campaign writer 640 65534:65534
setfacl -m "u:$peer:rw" "$disk/writer/DEMO.BSG"
setfattr -n user.note -v 'the Memphis crew' "$disk/writer/DEMO.BSG"
chattr +d "$disk/writer/DEMO.BSG"
save writer "                         " "${as_nobody[@]}"
expect_equal "writer: kept" "$was_kept" "$(kept "$disk/writer/DEMO.BSG")"
expect_equal "writer: access" "$was_access" "$(access "$disk/writer/DEMO.BSG")"
expect_equal "writer: the peer may write, the group only read" \
    "65534:65534=rw $peer:$peer=rw $stranger:65534=r- $stranger:0=-- $stranger:$stranger=--" \
    "$(access "$disk/writer/DEMO.BSG")"
expect_equal "writer: the attribute" "the Memphis crew" \
    "$(getfattr --absolute-names --only-values -n user.note "$disk/writer/DEMO.BSG")"
[[ $(lsattr "$disk/writer/DEMO.BSG") == *d*' '* ]] || fail "writer: the nodump flag was lost"

campaign reader 600 65534:65534
setfacl -m "u:$peer:r" "$disk/reader/DEMO.BSG"
save reader "                         " "${as_nobody[@]}"
expect_equal "reader: kept" "$was_kept" "$(kept "$disk/reader/DEMO.BSG")"
expect_equal "reader: the peer may only read" \
    "65534:65534=rw $peer:$peer=r- $stranger:65534=-- $stranger:0=-- $stranger:$stranger=--" \
    "$(access "$disk/reader/DEMO.BSG")"

# The directory's default list would let the peer write a new file; the campaign has no
# list, and neither has the saved one.
campaign inherited 600 65534:65534
setfacl -d -m "u:$peer:rw" "$disk/inherited"
setfacl -b "$disk/inherited/DEMO.BSG"
save inherited "                         " "${as_nobody[@]}"
expect_equal "inherited: kept" "$was_kept" "$(kept "$disk/inherited/DEMO.BSG")"
expect_equal "inherited: access" "$was_access" "$(access "$disk/inherited/DEMO.BSG")"

# Root saving another user's campaign keeps its owner and even the attributes only root
# may set.
campaign root 640 65534:65534
setfacl -m "u:$peer:rw" "$disk/root/DEMO.BSG"
setfattr -n trusted.crewdesk -v root "$disk/root/DEMO.BSG"
setfattr -n security.crewdesk -v root "$disk/root/DEMO.BSG"
save root "                         " "$REPLAY"
expect_equal "root: kept" "$was_kept" "$(kept "$disk/root/DEMO.BSG")"
expect_equal "root: access" "$was_access" "$(access "$disk/root/DEMO.BSG")"

# What a user may not set: the rest is kept all the same.
campaign security 640 65534:65534
setfacl -m "u:$peer:rw" "$disk/security/DEMO.BSG"
setfattr -n user.note -v kept "$disk/security/DEMO.BSG"
setfattr -n security.crewdesk -v root "$disk/security/DEMO.BSG"
chattr +d "$disk/security/DEMO.BSG"
save security "Saved; access not copied " "${as_nobody[@]}"
expect_equal "security: access" "$was_access" "$(access "$disk/security/DEMO.BSG")"
expect_equal "security: the rest kept" "$(grep -v security.crewdesk <<<"$was_kept")" \
    "$(kept "$disk/security/DEMO.BSG")"

# Root's campaign, which the list lets nobody write: nobody cannot give the new file to
# root, nor to root's group.
campaign owner 640 0:0
setfacl -m u:65534:rw "$disk/owner/DEMO.BSG"
save owner "Saved; access not copied " "${as_nobody[@]}"
no_wider owner
expect_equal "owner: the saver's" "65534:65534" "$(stat -c %u:%g "$disk/owner/DEMO.BSG")"

# A sandbox's user namespace maps nobody alone: the listed peer has no name there, and the
# list cannot be set. The bits are then those of the list's owning group, not its mask:
# the group may still only read.
if setpriv --reuid=65534 --regid=65534 --clear-groups -- unshare --user --map-root-user true \
    2>unshare.log; then
    campaign sandbox 640 65534:65534
    setfacl -m "u:$peer:rw" "$disk/sandbox/DEMO.BSG"
    save sandbox "Saved; access not copied " setpriv --reuid=65534 --regid=65534 \
        --clear-groups -- unshare --user --map-root-user "$UNPRIVILEGED_REPLAY"
    no_wider sandbox
    expect_equal "sandbox: the group bits" 640 "$(stat -c %a "$disk/sandbox/DEMO.BSG")"
    expect_equal "sandbox: the group may only read" "$stranger:65534=r-" \
        "$(access "$disk/sandbox/DEMO.BSG" | tr ' ' '\n' | grep "^$stranger:65534=")"
elif grep -qiE 'not permitted|no space left|invalid argument' unshare.log; then
    echo "sandbox: not tried, this system gives nobody no user namespace: $(head -1 unshare.log)"
else
    fail "unshare --user failed: $(cat unshare.log)"
fi
finish
