#!/usr/bin/env python3
"""Pages as RGB pixels, from the window (an xwd capture) and from crewdesk-replay (an
indexed PNG), and their comparison.

    pages.py compare WINDOW.xwd PAGE.png     exit 0 when the window shows the page
    pages.py match WINDOW.xwd PAGE.png...    prints the first page the window shows

The window shows the page at the largest whole scale that fits, centred, the rest
black: every page pixel must be a square block of identical window pixels.
"""
import struct
import sys
import zlib


def read_xwd(path):
    """Width, height and rows of (r, g, b) tuples of a 24/32-bit TrueColor capture."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, colour_count = fields[14], fields[15], fields[16], fields[19]
    if bits_per_pixel != 32 or depth < 24:
        raise ValueError("%s: %d bits per pixel, depth %d" % (path, bits_per_pixel, depth))
    pixels = data[header_size + 12 * colour_count:]
    endian = "<" if byte_order == 0 else ">"
    masks = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        rows.append([tuple((value & mask) >> shift for mask, shift in masks)
                     for (value,) in struct.iter_unpack(endian + "I", line)])
    return width, height, rows


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_indexed_png(path):
    """Width, height and rows of (r, g, b) tuples of an 8-bit palette PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG" % path)
    at, idat, palette, header = 8, b"", [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, length, 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, bit_depth, colour_type = header[0], header[1], header[2], header[3]
    if bit_depth != 8 or colour_type != 3:
        raise ValueError("%s: not an 8-bit indexed PNG" % path)
    raw = zlib.decompress(idat)
    rows, previous = [], bytes(width)
    for y in range(height):
        kind = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width if kind != 0 else 0):
            left = line[x - 1] if x > 0 else 0
            up = previous[x]
            corner = previous[x - 1] if x > 0 else 0
            predictor = [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]
            line[x] = (line[x] + predictor) & 0xFF
        rows.append([palette[index] for index in line])
        previous = bytes(line)
    return width, height, rows


def page_shown(window, page_width, page_height):
    """The page a capture shows, scaled down exactly, and how; None and why not."""
    width, height, rows = window
    scale = min(width // page_width, height // page_height)
    if scale < 1:
        return None, "the window is %dx%d, smaller than the page" % (width, height)
    left = (width - scale * page_width) // 2
    top = (height - scale * page_height) // 2
    black = (0, 0, 0)
    for y in range(height):
        row = rows[y]
        inside = top <= y < top + scale * page_height
        outside = row if not inside else row[:left] + row[left + scale * page_width:]
        if any(pixel != black for pixel in outside):
            return None, "window row %d is not black outside the page" % y
    page = []
    for y in range(page_height):
        block_rows = rows[top + y * scale:top + (y + 1) * scale]
        line = block_rows[0][left:left + scale * page_width:scale]
        for dx in range(scale):
            for block_row in block_rows:
                if block_row[left + dx:left + scale * page_width:scale] != line:
                    x = next(i for i, (a, b) in enumerate(zip(
                        block_row[left + dx:left + scale * page_width:scale], line)) if a != b)
                    return None, "page pixel (%d, %d) is not one sharp %dx%d block" % (
                        x, y, scale, scale)
        page.append(line)
    how = "%dx%d window, scale %d" % (width, height, scale)
    if left or top:
        how += ", black bars from (%d, %d)" % (left, top)
    return page, how


def first_difference(page, expected_rows):
    for y, (got, want) in enumerate(zip(page, expected_rows)):
        if got != want:
            x = next(i for i, (a, b) in enumerate(zip(got, want)) if a != b)
            return "pixel (%d, %d) is %s, the page has %s" % (x, y, got[x], want[x])
    return None


def main(argv):
    if len(argv) < 4 or argv[1] not in ("compare", "match"):
        sys.exit(__doc__)
    window = read_xwd(argv[2])
    expected = [read_indexed_png(path) for path in argv[3:]]
    page, how = page_shown(window, expected[0][0], expected[0][1])
    if page is None:
        sys.exit(how)
    if argv[1] == "compare":
        difference = first_difference(page, expected[0][2])
        if difference:
            sys.exit(difference)
        print("the window shows the page pixel for pixel (%s)" % how)
        return
    for path, (_, _, rows) in zip(argv[3:], expected):
        if first_difference(page, rows) is None:
            print(path)
            return
    sys.exit("the window shows none of the pages")


if __name__ == "__main__":
    main(sys.argv)
