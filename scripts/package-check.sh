#!/usr/bin/env bash
# Installs the .deb on this system with dpkg -i, runs the installed programs, removes it
# with dpkg -r and checks that nothing of it is left. It installs into the system it runs
# on, so it runs only when told that the system is one to throw away:
# scripts/fresh-check.sh runs it, as root, in a copy of its fresh Debian taken before
# anything was installed there.
#   scripts/package-check.sh --on-a-disposable-system crewdesk_VERSION_ARCH.deb DEMO_HEADER
# DEMO_HEADER is tests/data/demo_header.txt: the first lines the demo campaign shows,
# loaded as " demo{Enter}".
set -euo pipefail

if [[ ${1:-} != --on-a-disposable-system || $# -ne 3 ]]; then
    echo "usage: scripts/package-check.sh --on-a-disposable-system DEB DEMO_HEADER" >&2
    echo "(it installs into this system: scripts/fresh-check.sh runs it in a fresh one)" >&2
    exit 2
fi
deb=$2
demo_header=$3
[[ $(id -u) -eq 0 ]] || { echo "package-check.sh needs root (dpkg -i)" >&2; exit 2; }
work=$(mktemp -d)
# The runs keep their recoveries of unsaved edits in the work folder, not the user's.
export XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data  # the history of versions, never the user's either
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file and directory of the system but what changes by itself or belongs to dpkg's
# own books (which are checked by asking dpkg).
system_files() {
    find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp \
        -o -path /var/tmp -o -path /var/log -o -path /var/cache -o -path /var/lib/apt \
        -o -path /var/lib/dpkg -o -path /root \) -prune -o -print | sort
}

# The libraries the package depends on come from the distribution, as apt would bring
# them; dpkg -i then installs the package itself.
dependencies=$(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g')
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $dependencies >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "the dependencies [$dependencies] do not install"; exit 1; }

system_files >"$work/before.txt"
dpkg -i "$deb" || { fail "dpkg -i failed"; exit 1; }
[[ $(dpkg-query -W -f='${Status}' crewdesk) == "install ok installed" ]] ||
    fail "dpkg does not count crewdesk as installed"

# The installed programs, by their installed paths: the window answers without a
# display; the headless runner shows the demo campaign the installed demo tool wrote.
version=$(dpkg-deb -f "$deb" Version)
expected="crewdesk $version"
[[ $(/usr/bin/crewdesk --version) == "$expected" ]] ||
    fail "/usr/bin/crewdesk --version does not print $expected"
status=0
env -u DISPLAY /usr/bin/crewdesk /nowhere 2>"$work/err.txt" || status=$?
[[ $status -eq 2 ]] || fail "/usr/bin/crewdesk /nowhere ended with $status, not 2"
mkdir "$work/demo"
/usr/bin/crewdesk-demo "$work/demo" || fail "the installed crewdesk-demo failed"
(cd "$work/demo" && /usr/bin/crewdesk-replay --keys ' demo{Enter}' --text roster.txt) \
    >"$work/replay.out" || fail "the installed crewdesk-replay failed"
[[ $(cat "$work/replay.out") == waiting ]] || fail "crewdesk-replay ended [$(cat "$work/replay.out")]"
head -n "$(wc -l <"$demo_header")" "$work/demo/roster.txt" | diff -u "$demo_header" - ||
    fail "the installed programs do not show the demo campaign"
man_page=$(dpkg -L crewdesk | grep '/man6/crewdesk\.6\.gz$' || true)
[[ -n $man_page && -f $man_page ]] || fail "the manual page is not installed"
echo "installed: $(dpkg -L crewdesk | grep -c .) paths; the programs ran"

dpkg -r crewdesk || fail "dpkg -r failed"
if dpkg-query -W -f='${Status}\n' crewdesk 2>/dev/null | grep -qv '^unknown ok not-installed$'; then
    fail "dpkg still knows crewdesk: $(dpkg-query -W -f='${Status}' crewdesk)"
fi
ls /var/lib/dpkg/info/crewdesk.* >/dev/null 2>&1 && fail "dpkg kept files of crewdesk in its books"
system_files >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "dpkg -r left the system otherwise than it was"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package-check passed: dpkg -i, the programs, dpkg -r and nothing left"
