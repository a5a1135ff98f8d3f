#!/usr/bin/env bash
# Exact pixels of the percentage bars and the medal slots, on a demo campaign whose
# first crew members were given chosen values.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
# Crew member n's record starts at 302 + 26 (n - 1); morale, health and medical are at
# +6, +7 and +8, the decorations at +20.
python3 - <<'PY'
data = bytearray(open("DEMO.BSG", "rb").read())
member = lambda n: 302 + 26 * (n - 1)
data[member(1) + 6], data[member(1) + 7], data[member(1) + 8] = 0, 45, 100
for n, decorations in ((1, 127), (2, 18), (3, 143)):
    data[member(n) + 20] = decorations
open("PICS.BSG", "wb").write(data)
PY

replay ' PICS{Enter}' --png member1.png --text member1.txt >/dev/null
replay ' PICS{Enter}P' --png member2.png >/dev/null
replay ' PICS{Enter}PP' --png member3.png >/dev/null

expect_equal "morale 0" "  0 %" "$(cells member1.txt 20 28 5)"
expect_equal "health 45" " 45 %" "$(cells member1.txt 21 28 5)"
expect_equal "medical 100" "100 %" "$(cells member1.txt 22 28 5)"

# check_bars PNG ROW:VALUE...: every pixel of the bar cells (columns 33 to 46) of each
# row: the filled part x 261..261+value, y-11..y-8 in colour 2 inside the empty bar
# x 260..362, y-12..y-7 in colour 8, the rest of the cells in colour 0 (y = 16 row).
check_bars() {
    python3 - "$@" <<'PY' || fail "percentage bars"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
raw = zlib.decompress(idat)
bad = 0
for bar in sys.argv[2:]:
    row, value = map(int, bar.split(":"))
    y0 = 16 * row
    for y in range(16 * (row - 1), 16 * row):
        for x in range(256, 368):
            if 261 <= x <= 261 + value and y0 - 11 <= y <= y0 - 8:
                want = 2
            elif 260 <= x <= 362 and y0 - 12 <= y <= y0 - 7:
                want = 8
            else:
                want = 0
            got = raw[y * 641 + 1 + x]
            if got != want and bad < 10:
                print(f"row {row} value {value}: pixel ({x},{y}) is {got}, expected {want}")
            bad += got != want
sys.exit(1 if bad else 0)
PY
}
check_bars member1.png 20:0 21:45 22:100

# check_slots PNG COLOURS: for each of the seven slots, the colour of its origin pixel
# (225 + 22 k, 419), where every medal starts drawing, or "-" for a slot that must stay
# empty over its whole width.
check_slots() {
    python3 - "$@" <<'PY' || fail "medal slots of $1"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
raw = zlib.decompress(idat)
pixel = lambda x, y: raw[y * 641 + 1 + x]
bad = 0
for k, want in enumerate(sys.argv[2].split(",")):
    origin = 225 + 22 * k
    drawn = sum(pixel(x, y) != 0 for x in range(origin - 5, min(origin + 17, 381))
                for y in range(415, 460))
    if want == "-":
        if drawn:
            print(f"slot {k}: {drawn} pixels in a slot that should be empty")
            bad += 1
    elif pixel(origin, 419) != int(want) or drawn < 150:
        print(f"slot {k}: origin colour {pixel(origin, 419)}, {drawn} pixels; expected {want}")
        bad += 1
sys.exit(1 if bad else 0)
PY
}
# Purple Heart (white edge), Bronze and Silver Stars (blue stripe), Air Medal (dark blue),
# Distinguished Service Cross (red edge), Distinguished Flying Cross and Medal of Honor
# (blue).
check_slots member1.png 15,9,9,1,4,9,9
check_slots member2.png 1,4,-,-,-,-,-
check_slots member3.png 15,9,9,1,-,-,-

finish
