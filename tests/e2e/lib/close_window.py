#!/usr/bin/env python3
"""close_window.py WINDOW_ID: asks an X window to close, as its title bar's close button
does (a WM_DELETE_WINDOW message), using libX11 through ctypes."""
import ctypes
import sys

from xlib import CLIENT_MESSAGE, Event, load_x11


def main():
    window = int(sys.argv[1], 0)
    x11 = load_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        sys.exit("the message could not be sent")
    x11.XFlush(display)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
