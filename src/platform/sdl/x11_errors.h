#pragma once

namespace crewdesk {

// SDL wakes its own wait for events with a message to the window, sent over a second
// connection to the X server. The server may take that message only after the window
// has closed; the error it answers with reaches Xlib as SDL shuts down, and Xlib's
// default handler ends the program there with status 1, after a clean quit.
//
// Installs an X error handler that lets a message to a window that is gone pass and
// leaves every other error to the handler before it (Xlib's default). Call it before
// the video starts: SDL keeps the handler it finds and hands errors on to it. Does
// nothing in a build without Xlib.
void passOverMessagesToVanishedWindows();

}  // namespace crewdesk
