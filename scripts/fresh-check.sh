#!/usr/bin/env bash
# Tries the README's quick start on a new Debian, as a new user would. It makes a minimal
# bookworm (debootstrap --variant=minbase) in a temporary folder, puts a clean clone of
# the current commit in it (uncommitted changes are not seen) and runs there, as root,
# the two commands as they are written:
#   scripts/demo.sh   until its window shows the title, watched from outside on an X
#                     server of this script's own, then ended with the keys a user types;
#   the install commands (cmake --preset default && cmake --build --preset default,
#                     cmake --install build), still without the test packages;
#   the package commands (scripts/install-deps.sh --package, cpack --preset default),
#                     and the .deb installed with dpkg -i, run and removed with dpkg -r
#                     (scripts/package-check.sh) in a copy of the fresh system taken
#                     before anything was installed there;
#   scripts/test.sh   to its end.
# Nothing is kept from one run to the next, so whatever the two commands need, they must
# install themselves. Run it after changing what the scripts install:
#   sudo scripts/fresh-check.sh
# Each step prints its time; a failing one, the tail of its log (the logs are kept and
# named). Every mount and process it made is gone when it ends, however it ends.
set -euo pipefail
self=$(realpath "$0")

if [[ $(id -u) -ne 0 ]]; then
    echo "fresh-check.sh needs root (debootstrap, chroot and mount): sudo $0" >&2
    exit 2
fi
# A mount namespace of its own: the mounts are made and seen only there, and vanish with
# it even if this script is killed before it can unmount them.
if [[ -z ${CREWDESK_FRESH_CHECK_NAMESPACE:-} ]]; then
    CREWDESK_FRESH_CHECK_NAMESPACE=1 exec unshare --mount --propagation private bash "$self" "$@"
fi

cd "$(dirname "$self")/.."
repo=$PWD
commit=$(git rev-parse HEAD)
if ! git diff --quiet HEAD; then
    echo "Note: checking commit ${commit:0:12}; the uncommitted changes are left out"
fi
scripts/install-deps.sh --fresh-check

work=$(mktemp -d "${TMPDIR:-/tmp}/crewdesk-fresh.XXXXXX")
work=$(realpath "$work")
root=$work/root
pristine=$work/pristine  # the fresh system as debootstrap left it, for the package
clone=/root/crewdesk
logs=$work/logs
mkdir "$logs"
sessions=()
xvfb_pid=""
keep_logs=${CREWDESK_FRESH_KEEP_LOGS:-}  # 1: the logs are kept even when the check passes
started_at=$SECONDS

# mounts_below DIR: the mount points at or below DIR, the latest first.
mounts_below() {
    awk -v dir="$1" '$5 == dir || index($5, dir "/") == 1 { print $5 }' /proc/self/mountinfo |
        tac
}

# chroot_pids: the processes whose root is the fresh system or its copy.
chroot_pids() {
    local link target
    for link in /proc/[0-9]*/root; do
        target=$(readlink "$link" 2>/dev/null)
        if [[ $target == "$root" || $target == "$pristine" ]]; then
            link=${link#/proc/}
            echo "${link%/root}"
        fi
    done
}

cleanup() {
    local status=$?
    set +e
    trap '' INT TERM
    local session pid
    for session in "${sessions[@]}"; do
        kill -TERM -- "-$session" 2>/dev/null
    done
    for _ in $(seq 50); do
        [[ -z $(chroot_pids) ]] && break
        sleep 0.1
    done
    for pid in $(chroot_pids); do
        kill -KILL "$pid" 2>/dev/null
    done
    for session in "${sessions[@]}"; do
        kill -KILL -- "-$session" 2>/dev/null
        wait "$session" 2>/dev/null
    done
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    local point
    for point in $(mounts_below "$work"); do
        umount "$point" 2>/dev/null || umount --lazy "$point"
    done
    if [[ -n $(mounts_below "$work") ]]; then
        # Deleting the folder would reach into what is still mounted there.
        echo "Left $work in place: still mounted there: $(mounts_below "$work" | tr '\n' ' ')" >&2
        exit 1
    fi
    if [[ -n $keep_logs ]]; then
        local kept
        kept=$(mktemp -d "${TMPDIR:-/tmp}/crewdesk-fresh-logs.XXXXXX")
        cp -a "$logs/." "$kept/"
        echo "The logs are kept in $kept" >&2
    fi
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# failure LOG MESSAGE: the end, with the tail of LOG.log.
failure() {
    echo "FAIL: $2" >&2
    if [[ -s $logs/$1.log ]]; then
        echo "--- the last 60 lines of $1.log:" >&2
        tail -n 60 "$logs/$1.log" >&2
    fi
    keep_logs=1
    exit 1
}

# start_session LOG COMMAND...: COMMAND in the background in a session of its own (so
# that it can be ended whole), with its output in LOG.log; sets session_pid.
start_session() {
    local log=$1
    shift
    setsid "$@" </dev/null >"$logs/$log.log" 2>&1 &
    session_pid=$!
    sessions+=("$session_pid")
}

# step LOG WHAT COMMAND...: COMMAND to its end, which must be a success.
step() {
    local log=$1 what=$2 step_started=$SECONDS status=0
    shift 2
    echo "== $what"
    start_session "$log" "$@"
    wait "$session_pid" || status=$?
    [[ $status -eq 0 ]] || failure "$log" "$what: status $status"
    echo "   done in $((SECONDS - step_started)) s"
}

# "${in_fresh_system[@]}" [VARIABLE=VALUE...] COMMAND...: in the fresh system, as root
# with a login's plain environment.
in_fresh_system=(chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root
                 SHELL=/bin/bash PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
# The network's proxy, where this machine has one: npm's registry may be reached only
# through it.
for variable in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    if [[ -n ${!variable:-} ]]; then
        in_fresh_system+=("$variable=${!variable}")
    fi
done

# debian_sources: "URI SUITE" for each Debian package source of this machine's apt.
debian_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        awk '$1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
            print $i, $(i + 1)
        }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'function flush(  u, s, i, j, nu, ns) {
                 if (field["types"] ~ /(^| )deb( |$)/ && field["enabled"] !~ /no/) {
                     nu = split(field["uris"], u, " "); ns = split(field["suites"], s, " ")
                     for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j]
                 }
                 delete field
             }
             /^#/ { next }
             /^[ \t]*$/ { flush(); next }
             /^[ \t]/ { field[key] = field[key] " " $0; next }
             { key = tolower(substr($0, 1, index($0, ":") - 1)); field[key] = substr($0, index($0, ":") + 1) }
             END { flush() }' "$file"
    done
}

# ------------------------------------------------------------------------ the fresh system

# The Debian mirror this machine's apt uses, and its bookworm sources (updates, security).
mapfile -t bookworm_sources < <(debian_sources | awk '$2 ~ /^bookworm(-updates|-security)?$/' |
    sort -u)
mirror=$(printf '%s\n' "${bookworm_sources[@]}" | awk '$2 == "bookworm" { print $1; exit }')
if [[ -z $mirror ]]; then
    mirror=http://deb.debian.org/debian
    bookworm_sources=("$mirror bookworm")
    echo "Note: this machine's apt has no bookworm source; using $mirror"
fi

step debootstrap "a minimal Debian bookworm from $mirror (debootstrap --variant=minbase)" \
    debootstrap --variant=minbase bookworm "$root" "$mirror"
printf '%s\n' "${bookworm_sources[@]}" | awk '{ print "deb", $1, $2, "main" }' \
    >"$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The certificate authorities this machine's admin added (a proxy's own among them):
# ca-certificates, installed in there with the test packages, takes them into the
# system's bundle, which npm is told to trust as well.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -L /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
copy_started=$SECONDS
cp -a "$root" "$pristine"
echo "   a copy for the package, untouched until then, in $((SECONDS - copy_started)) s"

# mount_system DIR: the machine's /dev, /proc and /sys in the system at DIR.
mount_system() {
    local dir
    for dir in /dev /dev/pts /dev/shm /proc /sys; do
        mount --bind "$dir" "$1$dir"
    done
}
mount_system "$root"

# The X server runs out here, where the window is watched. Only its socket goes in: the
# tests' own X servers in there must not create theirs in this machine's socket folder,
# where they could replace another server's. Its lock file keeps them off its number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$logs/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 20 display_number <"$work/display" || true
[[ -n $display_number ]] || failure xvfb "Xvfb gave no display number"
export DISPLAY=:$display_number
xdotool getdisplaygeometry >/dev/null 2>>"$logs/xvfb.log" || failure xvfb "Xvfb does not answer"
socket=/tmp/.X11-unix/X$display_number
install -d -m 1777 "$root/tmp/.X11-unix"
touch "$root$socket"
mount --bind "$socket" "$root$socket"
printf '%10d\n' "$xvfb_pid" >"$root/tmp/.X$display_number-lock"

git clone -q --no-hardlinks "$repo" "$root$clone"
git -C "$root$clone" checkout -q --detach "$commit"
echo "== the clone of ${commit:0:12} is in $clone; what is there: $(du -shx "$root" | cut -f1)"

# ------------------------------------------------------------------------ the run command

echo "== the run command, scripts/demo.sh, until its window shows the title"
demo_started=$SECONDS
start_session demo "${in_fresh_system[@]}" DISPLAY="$DISPLAY" \
    bash -c "cd $clone && scripts/demo.sh"
demo_pid=$session_pid
window_id=""
until window_id=$(xdotool search --name '^CREWDESK$' 2>/dev/null | head -n 1) &&
    [[ -n $window_id ]]; do
    if ! kill -0 "$demo_pid" 2>/dev/null; then
        status=0
        wait "$demo_pid" || status=$?
        failure demo "scripts/demo.sh ended with status $status before a window named CREWDESK appeared"
    fi
    ((SECONDS - demo_started < 3600)) || failure demo "no window named CREWDESK within an hour"
    sleep 1
done
echo "   the window CREWDESK appeared after $((SECONDS - demo_started)) s"

# The window shows the title page the tests keep, pixel for pixel, once it is drawn.
for attempt in $(seq 50); do
    if xwd -silent -id "$window_id" -out "$work/title.xwd" 2>"$logs/compare.log" &&
        python3 "$root$clone/tests/e2e/lib/pages.py" compare "$work/title.xwd" \
            "$root$clone/tests/data/title.png" >>"$logs/compare.log" 2>&1; then
        break
    fi
    [[ $attempt -lt 50 ]] || failure compare "the window does not show the title page (tests/data/title.png)"
    sleep 0.2
done
echo "   $(tail -n 1 "$logs/compare.log")"

# A key passes the title; Escape at the file prompt ends the program.
xdotool windowfocus --sync "$window_id" 2>/dev/null || true
xdotool key --delay 300 space Escape
for _ in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
    failure demo "the editor did not end on a key and Escape"
fi
status=0
wait "$demo_pid" || status=$?
[[ $status -eq 0 ]] || failure demo "the editor ended with status $status"
echo "   done in $((SECONDS - demo_started)) s: a key and Escape ended it"

# The README's install commands, still with only what the run command installed.
step install "the install commands: cmake --preset default && cmake --build --preset default, cmake --install build" \
    "${in_fresh_system[@]}" bash -c "cd $clone && cmake --preset default && cmake --build --preset default &&
        cmake --install build && crewdesk --version"
echo "   $(tail -n 1 "$logs/install.log")"

# ------------------------------------------------------------------------ the package

# The README's package commands, then the .deb on a system that has seen nothing but
# debootstrap: installed with dpkg -i, its programs run, removed with dpkg -r.
step package "the package commands: scripts/install-deps.sh --package, cpack --preset default" \
    "${in_fresh_system[@]}" bash -c "cd $clone && scripts/install-deps.sh --package &&
        cpack --preset default"
debs=("$root$clone"/build/packages/crewdesk_*.deb)
[[ -f ${debs[0]} ]] || failure package "cpack --preset default made no .deb in build/packages"
mkdir "$pristine/tmp/package-check"
cp "${debs[0]}" "$root$clone/scripts/package-check.sh" "$root$clone/tests/data/demo_header.txt" \
    "$pristine/tmp/package-check/"
cp -L /etc/resolv.conf "$pristine/etc/resolv.conf"
mount_system "$pristine"
step package-check "the .deb on a fresh copy: dpkg -i, the installed programs, dpkg -r, nothing left" \
    chroot "$pristine" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash /tmp/package-check/package-check.sh --on-a-disposable-system \
    "/tmp/package-check/${debs[0]##*/}" /tmp/package-check/demo_header.txt
echo "   $(tail -n 1 "$logs/package-check.log")"

# ------------------------------------------------------------------------ the test command

# As on a machine without a display: the tests start their own X servers.
step test "the test command, scripts/test.sh, to its end" \
    "${in_fresh_system[@]}" bash -c "cd $clone && scripts/test.sh"
grep -E '^[0-9]+% tests passed|^Total Test time' "$logs/test.log" | sed 's/^/   /'
# The browser tests (node --test's summary: the tests, passed, failed, skipped).
grep -E '^# (tests|pass|fail|skipped) [0-9]+$' "$logs/test.log" | sed 's/^# /   browser tests, /' || true
# What this system could not test: the tests that skipped (each says why in its output).
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*Skipped' "$logs/test.log" |
    sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+).*/   skipped: \1/' || true
grep -E '^ *ok [0-9]+ - .* # SKIP' "$logs/test.log" |
    sed -E 's/^ *ok [0-9]+ - (.*) # SKIP ?(.*)$/   skipped (browser): \1 (\2)/' || true

echo "fresh-check passed in $((SECONDS - started_at)) s: the run command showed the title, the install and package commands worked, the package installed and left cleanly, and the test command passed"
