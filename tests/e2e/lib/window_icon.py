#!/usr/bin/env python3
"""window_icon.py WINDOW_ID ICON.png: the icon an X window shows (its _NET_WM_ICON, as
task bars and window switchers read it) is the picture of ICON.png, an 8-bit indexed
PNG, pixel for pixel. Exits 1 and says where they differ when it is not."""
import ctypes
import sys

from pages import read_indexed_png
from xlib import load_x11


def main():
    window = int(sys.argv[1], 0)
    width, height, rows = read_indexed_png(sys.argv[2])
    x11 = load_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    actual_type = ctypes.c_ulong()
    actual_format = ctypes.c_int()
    count = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.POINTER(ctypes.c_ulong)()
    status = x11.XGetWindowProperty(
        display, window, x11.XInternAtom(display, b"_NET_WM_ICON", 0), 0, 1 << 20, 0,
        x11.XInternAtom(display, b"CARDINAL", 0), ctypes.byref(actual_type),
        ctypes.byref(actual_format), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
    if status != 0 or actual_format.value != 32 or count.value < 2:
        sys.exit("the window has no icon (_NET_WM_ICON)")
    # Icons in turn: width, height, then width x height ARGB values, one a long.
    values = [data[i] for i in range(count.value)]
    x11.XCloseDisplay(display)
    sizes = []
    at = 0
    while at + 2 <= len(values):
        icon_width, icon_height = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + icon_width * icon_height]
        sizes.append("%dx%d" % (icon_width, icon_height))
        if (icon_width, icon_height) == (width, height):
            for y in range(height):
                for x in range(width):
                    argb = pixels[y * width + x]
                    shown = ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)
                    if shown != rows[y][x] or (argb >> 24) & 0xFF != 0xFF:
                        sys.exit("the icon differs at (%d, %d): %08x, not %s"
                                 % (x, y, argb, rows[y][x]))
            print("the window shows the icon, %dx%d" % (width, height))
            return
        at += 2 + icon_width * icon_height
    sys.exit("the window's icons are %s, none %dx%d" % (" ".join(sizes), width, height))


if __name__ == "__main__":
    main()
