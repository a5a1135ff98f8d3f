#!/usr/bin/env bash
# Installs the Debian packages CREWDESK needs that are not there yet.
#   scripts/install-deps.sh                what building and running the editor needs
#   scripts/install-deps.sh --package      also what cpack needs to make the .deb
#   scripts/install-deps.sh --windows      also what the Windows build needs (MinGW-w64, Wine)
#   scripts/install-deps.sh --test         also what the tests need (the Windows build's too)
#   scripts/install-deps.sh --fresh-check  what scripts/fresh-check.sh needs on this machine
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev)
# dpkg-shlibdeps finds the libraries the programs need; file tells it which are programs.
package_tools=(dpkg-dev file)
# The Windows build: MinGW-w64's compiler and binutils (objdump reads the imports), and
# 64-bit Wine to run its programs and tests.
windows_tools=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64)
case "${1:-}" in
    "") ;;
    --package)
        packages+=("${package_tools[@]}")
        ;;
    --windows)
        packages+=("${windows_tools[@]}")
        ;;
    --test)
        # util-linux and mount: tests drop root's rights with setpriv and mount small disks.
        packages+=(googletest libgtest-dev libgmock-dev python3 xvfb xdotool x11-apps evilwm
                   desktop-file-utils groff-base strace clang libclang-rt-14-dev clang-format
                   util-linux mount "${package_tools[@]}" lintian appstream shared-mime-info
                   "${windows_tools[@]}")
        ;;
    --fresh-check)
        # It builds nothing here: it makes a Debian system, watches its window from outside
        # through an X server of its own and compares the capture.
        packages=(debootstrap git xvfb xdotool x11-apps python3)
        ;;
    *)
        echo "usage: scripts/install-deps.sh [--package | --windows | --test | --fresh-check]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi
# Another apt-get may be at work on this machine: wait for it rather than fail. The
# timeout covers dpkg's lock; apt-get update does not wait for the lists' lock, so it is
# tried again while that lock is taken.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get
         -o DPkg::Lock::Timeout=900)
echo "Installing: ${missing[*]}"
for attempt in $(seq 180); do
    if output=$("${apt_get[@]}" update -qq 2>&1); then
        break
    fi
    if [[ $output != *"Could not get lock"* || $attempt -eq 180 ]]; then
        echo "$output" >&2
        exit 1
    fi
    sleep 5
done
[[ -z $output ]] || echo "$output" >&2
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
