#include "platform/sdl/x11_errors.h"

#include <gtest/gtest.h>

#ifdef CREWDESK_WITH_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace crewdesk {
namespace {

int errorsHandedOn = 0;

int countingHandler(Display*, XErrorEvent*) {
    ++errorsHandedOn;
    return 0;
}

// The handler is taken back out of Xlib after installing it over a counting one that
// stands in for Xlib's default; installing it twice must not make it hand on to itself.
TEST(X11Errors, OnlyAMessageToAWindowThatIsGoneIsPassedOver) {
    const XErrorHandler saved = XSetErrorHandler(&countingHandler);
    passOverMessagesToVanishedWindows();
    passOverMessagesToVanishedWindows();
    const XErrorHandler installed = XSetErrorHandler(saved);
    ASSERT_NE(installed, &countingHandler);

    struct Case {
        unsigned char errorCode;
        unsigned char requestCode;
        bool handedOn;
    };
    const Case cases[] = {
        {BadWindow, X_SendEvent, false},
        {BadWindow, X_MapWindow, true},  // the program's own window gone: a real error
        {BadWindow, X_PutImage, true},
        {BadValue, X_SendEvent, true},
        {BadAccess, X_ChangeProperty, true},
    };
    for (const Case& c : cases) {
        XErrorEvent error{};
        error.error_code = c.errorCode;
        error.request_code = c.requestCode;
        errorsHandedOn = 0;
        installed(nullptr, &error);
        EXPECT_EQ(errorsHandedOn, c.handedOn ? 1 : 0)
            << "error " << int{c.errorCode} << " on request " << int{c.requestCode};
    }
}

}  // namespace
}  // namespace crewdesk
#endif
