/*
 * Composes the window title from the loaded file's name and a record comparison, caching it in
 * ctx.shownTitle.
 */
#include "program/window_title.h"

#include "core/text_encoding.h"

namespace crewdesk {

std::string windowTitle(const std::string& diskName, bool unsavedEdits) {
    std::string title = programTitle;
    if (diskName.empty()) {
        return title;
    }
    return title + " - " + readableName(diskName) + (unsavedEdits ? " *" : "");
}

bool hasUnsavedEdits(const Context& ctx) {
    // With no file loaded this is false whatever the records hold; a differing typed name alone
    // doesn't count.
    return !ctx.loaded.diskName.empty() && !sameRecords(ctx.game, ctx.stored);
}

void showTitle(Context& ctx) {
    std::string title = windowTitle(ctx.loaded.diskName, hasUnsavedEdits(ctx));
    if (title != ctx.shownTitle) {
        ctx.platform.setTitle(title);
        // Moved only after setTitle has read it.
        ctx.shownTitle = std::move(title);
    }
}

}  // namespace crewdesk
