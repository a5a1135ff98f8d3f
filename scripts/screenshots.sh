#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ with crewdesk-replay: the title, the
# roster of the demo campaign and the manual.
#   scripts/screenshots.sh             builds build/ (default preset) as needed
#   scripts/screenshots.sh BUILD_DIR   uses the programs already built there
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ge 1 ]]; then
    build=$(cd "$1" && pwd)
else
    cmake --preset default >/dev/null
    cmake --build --preset default --target crewdesk-replay crewdesk-demo >/dev/null
    build=$PWD/build
fi
docs=$PWD/docs
work=$(mktemp -d)
# The runs keep their recoveries of unsaved edits in the work folder, not the user's.
export XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data  # the history of versions, never the user's either
trap 'rm -rf "$work"' EXIT

"$build/crewdesk-demo" "$work"
cd "$work"
# shot NAME KEYS: the page after KEYS as docs/NAME.png. The replay writes its PNGs
# uncompressed; the copies kept in the repository are deflated.
shot() {
    "$build/crewdesk-replay" --keys "$2" --png "$1.png" >/dev/null
    python3 - "$1.png" "$docs/$1.png" <<'PY'
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()
chunks, at, idat = [], 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b"IDAT":
        idat += body
        if b"IDAT" not in [k for k, _ in chunks]:
            chunks.append((b"IDAT", None))
    else:
        chunks.append((kind, body))
    at += 12 + length
out = bytearray(data[:8])
for kind, body in chunks:
    if kind == b"IDAT":
        body = zlib.compress(zlib.decompress(idat), 9)
    out += struct.pack(">I", len(body)) + kind + body
    out += struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
open(sys.argv[2], "wb").write(out)
PY
    echo "docs/$1.png"
}

down() {
    local i
    for ((i = 0; i < $1; ++i)); do
        printf '{Down}'
    done
}

shot title ''
shot roster " DEMO{Enter}$(down 19)"
shot help ' DEMO{Enter}{F1}'
