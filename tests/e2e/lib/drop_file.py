#!/usr/bin/env python3
"""drop_file.py WINDOW_ID PATH: drops the file on an X window as a file manager does, by
the XDND protocol (version 5) with libX11 through ctypes: enter, position, drop, then the
file's URI handed over as text/uri-list when the window asks for it. Exits 0 once the
window says it has finished with the drop, 1 when it does not within 10 seconds or
refuses the file."""
import ctypes
import ctypes.util
import select
import sys
import time
import urllib.parse

CLIENT_MESSAGE = 33
SELECTION_REQUEST = 30
SELECTION_NOTIFY = 31
PROP_MODE_REPLACE = 0


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong),
                ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class Selection(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong),
                ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage),
                ("xselectionrequest", SelectionRequest), ("xselection", Selection),
                ("pad", ctypes.c_long * 24)]


def load_x11():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                       ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(Event)]
    x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                    ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_char_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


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
