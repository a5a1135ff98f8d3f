#!/usr/bin/env bash
# Installs the Debian packages CREWDESK needs that are not there yet.
#   scripts/install-deps.sh                what building and running the editor needs
#   scripts/install-deps.sh --package      also what cpack needs to make the .deb
#   scripts/install-deps.sh --windows      also what the Windows build needs (MinGW-w64, Wine,
#                                          wixl for the installer)
#   scripts/install-deps.sh --test         also what the tests need: the Windows build's,
#                                          the web build's and the browser tests' (Emscripten,
#                                          Node, Chromium, and tests/browser's npm packages,
#                                          by its lock)
#   scripts/install-deps.sh --fresh-check  what scripts/fresh-check.sh needs on this machine
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev)
# dpkg-shlibdeps finds the libraries the programs need; file tells it which are programs.
package_tools=(dpkg-dev file)
# The Windows build: MinGW-w64's compiler and binutils (objdump reads the imports), 64-bit
# Wine to run its programs and tests, and msitools' wixl, which makes the installer, and
# msiinfo, which its test reads it with.
windows_tools=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 wixl msitools)
case "${1:-}" in
    "") ;;
    --package)
        packages+=("${package_tools[@]}")
        ;;
    --windows)
        packages+=("${windows_tools[@]}")
        ;;
    --test)
        # util-linux and mount: tests drop root's rights with setpriv and mount small disks;
        # exfatprogs and exfat-fuse: the save races the game on an exFAT image.
        packages+=(googletest libgtest-dev libgmock-dev python3 xvfb xdotool x11-apps evilwm
                   desktop-file-utils groff-base strace clang libclang-rt-14-dev clang-format
                   util-linux mount exfatprogs exfat-fuse "${package_tools[@]}" lintian
                   appstream shared-mime-info "${windows_tools[@]}")
        # What a save keeps of a file: access lists (acl), extended attributes (attr), inode
        # flags and the ext4 image they are tried on where the scratch disk lacks them.
        packages+=(acl attr e2fsprogs)
        # A disk that ignores case: exFAT through FUSE (fusermount comes with it).
        packages+=(exfat-fuse exfatprogs)
        # The web build and its tests: Emscripten, Node for crewdesk-replay.js, Chromium
        # for the page and the fonts of its bar (without recommends, Chromium brings
        # none); ca-certificates for npm's registry.
        packages+=(emscripten nodejs chromium fonts-dejavu-core fonts-liberation
                   ca-certificates)
        # The page in the two other engines: Firefox (over WebDriver BiDi) and WebKitGTK,
        # Safari's engine, through its WebDriver (in an X server: xvfb above).
        packages+=(firefox-esr webkit2gtk-driver)
        # npm comes with some builds of Node (NodeSource's) and conflicts there with
        # Debian's package of it.
        if ! command -v npm >/dev/null; then
            packages+=(npm)
        fi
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

# install_browser_test_packages: tests/browser's npm packages, exactly as its lock says,
# when they are not there yet in that version. npm trusts the system's certificates too
# (a proxy of the network's own is known there, not in Node's bundle).
install_browser_test_packages() {
    local dir=tests/browser
    [[ -f $dir/package-lock.json ]] || return 0
    if [[ -f $dir/node_modules/.package-lock.json ]] &&
        [[ ! $dir/package-lock.json -nt $dir/node_modules/.package-lock.json ]]; then
        return 0
    fi
    local certificates=()
    if [[ -z ${NODE_EXTRA_CA_CERTS:-} && -f /etc/ssl/certs/ca-certificates.crt ]]; then
        certificates=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
    fi
    echo "Installing tests/browser's npm packages (npm ci)"
    (cd "$dir" && env "${certificates[@]}" npm ci --no-audit --no-fund --loglevel=error)
}

cd "$(dirname "$0")/.."
missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    if [[ ${1:-} == --test ]]; then
        install_browser_test_packages
    fi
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
if [[ ${1:-} == --test ]]; then
    install_browser_test_packages
fi
