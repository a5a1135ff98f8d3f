#include "platform/sdl/x11_errors.h"

#ifdef CREWDESK_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace crewdesk {

#ifdef CREWDESK_WITH_X11

namespace {

XErrorHandler handlerBefore = nullptr;

int passOverMessageToVanishedWindow(Display* display, XErrorEvent* error) {
    // A message has nothing to do once its window is gone.
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
        return 0;
    }
    return handlerBefore(display, error);
}

}  // namespace

void passOverMessagesToVanishedWindows() {
    XErrorHandler before = XSetErrorHandler(&passOverMessageToVanishedWindow);
    if (before != &passOverMessageToVanishedWindow) {
        handlerBefore = before;  // never null: Xlib returns its default in place of none
    }
}

#else

void passOverMessagesToVanishedWindows() {}

#endif

}  // namespace crewdesk
