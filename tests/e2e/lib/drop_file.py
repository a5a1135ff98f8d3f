#!/usr/bin/env python3
"""drop_file.py WINDOW_ID PATH: drops the file on an X window as a file manager does, by
the XDND protocol (version 5) with libX11 through ctypes: enter, position, drop, then the
file's URI handed over as text/uri-list when the window asks for it. Exits 0 once the
window says it has finished with the drop, 1 when it does not within 10 seconds or
refuses the file."""
import ctypes
import select
import sys
import time
import urllib.parse

from xlib import (CLIENT_MESSAGE, PROP_MODE_REPLACE, SELECTION_NOTIFY, SELECTION_REQUEST, Event,
                  load_x11)


def main():
    target = int(sys.argv[1], 0)
    uri = "file://" + urllib.parse.quote(sys.argv[2]) + "\r\n"
    x11 = load_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    atom = lambda name: x11.XInternAtom(display, name.encode(), 0)
    source = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0,
                                     0, 0)
    selection = atom("XdndSelection")
    uri_list = atom("text/uri-list")
    x11.XSetSelectionOwner(display, selection, source, 0)

    def send(message, *data):
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = target
        event.xclient.message_type = atom(message)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.data[i] = value
        x11.XSendEvent(display, target, 0, 0, ctypes.byref(event))
        x11.XFlush(display)

    send("XdndEnter", source, 5 << 24, uri_list, 0, 0)
    send("XdndPosition", source, 0, (10 << 16) | 10, 0, atom("XdndActionCopy"))
    accepted = None
    dropped = False
    deadline = time.monotonic() + 10
    connection = x11.XConnectionNumber(display)
    while time.monotonic() < deadline:
        if not x11.XPending(display):
            select.select([connection], [], [], 0.1)
            continue
        event = Event()
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == CLIENT_MESSAGE:
            kind = event.xclient.message_type
            if kind == atom("XdndStatus") and accepted is None:
                accepted = bool(event.xclient.data[1] & 1)
                if not accepted:
                    sys.exit("the window does not accept the file")
                send("XdndDrop", source, 0, 0)
                dropped = True
            elif kind == atom("XdndFinished") and dropped:
                x11.XCloseDisplay(display)
                return
        elif event.type == SELECTION_REQUEST:
            request = event.xselectionrequest
            answer = Event()
            answer.xselection.type = SELECTION_NOTIFY
            answer.xselection.requestor = request.requestor
            answer.xselection.selection = request.selection
            answer.xselection.target = request.target
            answer.xselection.time = request.time
            answer.xselection.property = 0
            if request.target == uri_list:
                data = uri.encode()
                x11.XChangeProperty(display, request.requestor, request.property, uri_list, 8,
                                    PROP_MODE_REPLACE, data, len(data))
                answer.xselection.property = request.property
            x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(answer))
            x11.XFlush(display)
    sys.exit("the window did not finish the drop within 10 seconds (status %s, dropped %s)"
             % (accepted, dropped))


if __name__ == "__main__":
    main()
