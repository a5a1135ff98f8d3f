#!/usr/bin/env bash
# Installs the Debian packages CREWDESK needs that are not there yet.
#   scripts/install-deps.sh          what building and running the editor needs
#   scripts/install-deps.sh --test   also what the tests need
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(googletest libgtest-dev libgmock-dev python3 xvfb xdotool x11-apps evilwm
               desktop-file-utils groff-base strace clang libclang-rt-14-dev clang-format)
fi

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
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
