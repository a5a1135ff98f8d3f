#!/usr/bin/env bash
# Installs what is missing, builds CREWDESK and starts it on a demo campaign.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

demo_dir=build/demo
mkdir -p "$demo_dir"
build/crewdesk-demo "$demo_dir"
echo "Type DEMO and Enter at the file prompt; F1 shows the manual, Escape quits."
cd "$demo_dir"
exec ../crewdesk "$@"
