#!/usr/bin/env bash
# Ordinary permissions, as a user without root's power over files (root, as CI runs, drops
# to "nobody" for it): a campaign the user may read but not write loads, is edited, and its
# save is refused with "Not saved: read-only     " while editing goes on; a directory the
# user may not write is refused the same way; once the permission is given between two
# keys, F10 saves the same edits. A read-only backup the user may replace is replaced. The
# new campaign keeps the old one's permission bits.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

unprivileged_replay
"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
chmod 644 demo.orig
mkdir edited && cp demo.orig edited/DEMO.BSG
(cd edited && replay ' DEMO{Enter}{Down}+{F10}' >/dev/null)
edit=' DEMO{Enter}{Down}+'
piped_as=("${unprivileged_as[@]}")
PIPED_RUNNER=$UNPRIVILEGED_REPLAY
own_unprivileged out  # where the runner, as that user, may write its pages

# fresh DIR MODE: DIR, the user's, holding the old campaign with MODE
fresh() {
    rm -rf "$1"
    own_unprivileged "$1"
    cp demo.orig "$1/DEMO.BSG"
    [[ $(id -u) -ne 0 ]] || chown 65534:65534 "$1/DEMO.BSG"
    chmod "$2" "$1/DEMO.BSG"
}

# refused CASE DIR MEND...: F10 after the edit says read-only and changes nothing in DIR;
# MEND (a command) gives the permission between two keys, and F10 saves the edits.
refused() {
    local what=$1 dir=$2
    shift 2
    local listing
    listing=$(ls -la --time-style=+ "$dir" && md5sum "$dir"/*)
    (cd "$dir" && unprivileged "$UNPRIVILEGED_REPLAY" --keys "$edit{F10}" \
        --text "$scratch/out/$what.txt" >/dev/null) || fail "$what: the run failed"
    expect_equal "$what: it loads" "Ray Whitmore" "$(cells "$scratch/out/$what.txt" 3 22 12)"
    expect_equal "$what: message" "Not saved: read-only     " "$(cells "$scratch/out/$what.txt" 7 30 25)"
    expect_equal "$what: editing goes on" "*" "$(cells "$scratch/out/$what.txt" 4 26 1)"
    expect_equal "$what: the directory" "$listing" "$(ls -la --time-style=+ "$dir" && md5sum "$dir"/*)"

    piped_start "$dir"
    piped_keys "$edit{F10}"
    expect_equal "$what: the directory before mending" "$listing" \
        "$(ls -la --time-style=+ "$dir" && md5sum "$dir"/*)"
    "$@"
    piped_keys '{F10}'
    piped_end
    expect_equal "$what: the run" waiting "$piped_result"
    cmp -s "$dir/DEMO.BSG" edited/DEMO.BSG || fail "$what: the edits were not saved"
    cmp -s "$dir/DEM}.BSG" demo.orig || fail "$what: the backup is not the old campaign"
}

fresh readonly 444
refused "read-only campaign" readonly chmod 644 readonly/DEMO.BSG
expect_equal "read-only campaign: permissions kept" 644 "$(stat -c %a readonly/DEMO.BSG)"

fresh closed 600
chmod 555 closed
refused "read-only directory" closed chmod 755 closed
expect_equal "read-only directory: permissions kept" 600 "$(stat -c %a closed/DEMO.BSG)"
[[ $(id -u) -ne 0 ]] || expect_equal "read-only directory: owner kept" "65534:65534" \
    "$(stat -c %u:%g closed/DEMO.BSG)"

# A backup the user made read-only is still the user's to replace.
fresh backup 640
cp demo.orig 'backup/DEM}.BSG'
[[ $(id -u) -ne 0 ]] || chown 65534:65534 'backup/DEM}.BSG'
chmod 444 'backup/DEM}.BSG'
printf 'older' >'backup/DEM}.BSG.older'
(cd backup && unprivileged "$UNPRIVILEGED_REPLAY" --keys "$edit{F10}" --text "$scratch/out/backup.txt" \
    >/dev/null) || fail "read-only backup: the run failed"
expect_equal "read-only backup: message" "                         " "$(cells out/backup.txt 7 30 25)"
cmp -s backup/DEMO.BSG edited/DEMO.BSG || fail "read-only backup: the edits were not saved"
cmp -s 'backup/DEM}.BSG' demo.orig || fail "read-only backup: the backup was not replaced"
expect_equal "read-only backup: permissions kept" 640 "$(stat -c %a backup/DEMO.BSG)"
expect_equal "read-only backup: files" "DEMO.BSG DEM}.BSG DEM}.BSG.older" \
    "$(ls -A backup | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
finish
