#!/usr/bin/env bash
# crewdesk-replay.exe started with a campaign named by each form of a Windows path a
# player has: full, with slashes, taken as written (\\?\), a device path (\\.\), a share
# (\\SERVER\SHARE\...) and its \\?\UNC\ form, relative, on the drive's current directory
# (Z:NAME.BSG), from the drive's root, and beyond MAX_PATH; and a directory so named. The
# title event names the campaign, and the save leaves the campaign and its backup in the
# campaign's directory. The share is one Wine serves from its prefix, as it serves every
# share (dosdevices/unc/SERVER/SHARE); no network server is reached.
#   REPLAY DEMO WINE_RUN come from CTest.
set -euo pipefail
: "${REPLAY:?}" "${DEMO:?}" "${WINE_RUN:?}"

"$WINE_RUN" --boot >/dev/null 2>&1 || "$WINE_RUN" "$DEMO" --version >/dev/null
# The prefix wine-run.sh runs the programs in.
prefix=${WINEPREFIX:-$(cd "$(dirname "$REPLAY")" && pwd)/wine-prefix}
[[ -d $prefix/dosdevices ]] || { echo "FAIL: no Wine prefix at $prefix" >&2; exit 1; }
server=crewdesk-test-$$
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$prefix/dosdevices/unc/$server"' EXIT
cd "$scratch"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$scratch" && "$WINE_RUN" "$DEMO" . >/dev/null) || { echo "FAIL: crewdesk-demo.exe" >&2; exit 1; }
mv DEMO.BSG demo.orig
share=$prefix/dosdevices/unc/$server/games
mkdir -p elsewhere b17 "$share/b17"
long=$scratch/deep
for level in a b c d e f; do
    long+="/$(printf "$level%.0s" $(seq 50))"
done
mkdir -p "$long"

# A Windows path of a Unix one: Wine's drive Z: is the root.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# opens WHAT DIR START PATH [KEYS]: CAMP1.BSG in DIR (a Unix path), crewdesk-replay.exe
# started in START with PATH and the keys (after the title: an edit and F10).
opens() {
    local what=$1 dir=$2 start=$3 path=$4 keys=${5:-' {Right}+{F10}'}
    rm -f "$dir"/*.BSG events.txt
    cp demo.orig "$dir/CAMP1.BSG"
    local status=0
    (cd "$start" && "$WINE_RUN" "$REPLAY" --keys "$keys" --events "$scratch/events.txt" "$path") \
        >out.txt 2>err.txt || status=$?
    if [[ $status -ne 0 ]]; then
        fail "$what ($path): status $status: $(cat err.txt)"
        return
    fi
    local title
    title=$(grep -m1 '^title ' events.txt | tr -d '\r' || true)
    [[ $title == 'title CREWDESK - CAMP1.BSG' ]] || fail "$what ($path): first title [$title]"
    local listed
    listed=$(cd "$dir" && printf '%s/' *)
    [[ $listed == 'CAMP1.BSG/CAMP}.BSG/' ]] || fail "$what ($path): the directory holds [$listed]"
    cmp -s demo.orig "$dir/CAMP}.BSG" || fail "$what ($path): the backup is not the campaign"
    cmp -s demo.orig "$dir/CAMP1.BSG" && fail "$what ($path): nothing saved"
    rm -f "$dir"/*.BSG
    echo "$what: opened, titled, saved with its backup ($path)"
}

b17=$(windows_path "$scratch/b17")
opens "full" b17 elsewhere "$b17\\CAMP1.BSG"
opens "with slashes" b17 elsewhere "${b17//\\//}/CAMP1.BSG"
opens "taken as written" b17 elsewhere "\\\\?\\$b17\\CAMP1.BSG"
opens "a device path" b17 elsewhere "\\\\.\\$b17\\CAMP1.BSG"
opens "a share" "$share/b17" elsewhere "\\\\$server\\games\\b17\\CAMP1.BSG"
opens "a share taken as written" "$share/b17" elsewhere "\\\\?\\UNC\\$server\\games\\b17\\CAMP1.BSG"
opens "relative" b17 elsewhere '..\b17\CAMP1.BSG'
opens "on the drive's current directory" b17 b17 'Z:CAMP1.BSG'
opens "from the drive's root" b17 elsewhere "${b17#Z:}\\CAMP1.BSG"
opens "beyond MAX_PATH" "$long" elsewhere "$(windows_path "$long")\\CAMP1.BSG"
opens "beyond MAX_PATH, taken as written" "$long" elsewhere "\\\\?\\$(windows_path "$long")\\CAMP1.BSG"
opens "a directory taken as written" b17 elsewhere "\\\\?\\$b17" ' CAMP1{Enter}{Right}+{F10}'
opens "a share's directory" "$share/b17" elsewhere "\\\\$server\\games\\b17" \
    ' CAMP1{Enter}{Right}+{F10}'

# At the root of a drive, as written: the prefix's drive C:, under a name of this run's.
name=R$(($$ % 100000))
root=$prefix/drive_c
trap 'rm -rf "$scratch" "$prefix/dosdevices/unc/$server" "$root/$name.BSG" "$root/${name%?}}.BSG"' EXIT
cp demo.orig "$root/$name.BSG"
(cd elsewhere && "$WINE_RUN" "$REPLAY" --keys ' {Right}+{F10}' --events "$scratch/events.txt" \
    "\\\\?\\C:\\$name.BSG") >out.txt 2>err.txt || fail "at the root: $(cat err.txt)"
[[ $(grep -m1 '^title ' events.txt | tr -d '\r') == "title CREWDESK - $name.BSG" ]] ||
    fail "at the root: the title is not the campaign's"
cmp -s demo.orig "$root/${name%?}}.BSG" || fail "at the root: no backup of the campaign"
echo "the root of a drive, as written: opened, titled, saved with its backup"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "replay paths test passed"
