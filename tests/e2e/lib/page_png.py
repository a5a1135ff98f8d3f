"""The attributes of the page in a PNG written by crewdesk-replay (8-bit indexed, filter 0)."""
import struct
import zlib

PAGE_WIDTH = 640


def page_attributes(path):
    """A function pixel(x, y) giving the attribute of each pixel of the page."""
    data = open(path, "rb").read()
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            idat += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(idat)
    return lambda x, y: raw[y * (PAGE_WIDTH + 1) + 1 + x]
