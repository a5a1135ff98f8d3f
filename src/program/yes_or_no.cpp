#include "program/yes_or_no.h"

#include "core/platform.h"
#include "roster/layout.h"

namespace crewdesk {

bool askYesOrNo(Context& ctx, std::string_view question) {
    ctx.screen.setCursor(messageRow, messageColumn);
    ctx.screen.setColour(valueColour);
    ctx.screen.printText(question, true);
    // A close request is no answer: a second click on the close button, or a desktop
    // asking twice, must not say no for the player. The question stays until answered.
    for (;;) {
        const Key key = readKeyRefusingOpenRequests(ctx.platform, ctx.screen);
        if (isYes(key)) {
            return true;
        }
        if (key.isCharacter('n') || key.isCharacter('N') || key.isCharacter(keys::escape)) {
            return false;
        }
    }
}

}  // namespace crewdesk
