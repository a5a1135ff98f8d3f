#include "history/keeping.h"

#include <optional>
#include <vector>

#include "core/messages.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

constexpr UserFiles::Folder folder = UserFiles::Folder::history;

// The loaded campaign's full path; empty when the files layer cannot tell it, or nothing
// is loaded, and then there is no history to keep.
std::string campaignPath(const Context& ctx) {
    if (ctx.userFiles == nullptr || !ctx.loaded.isLoaded()) {
        return {};
    }
    return ctx.files.fullPathOf(ctx.loaded.diskName);
}

// The history held under its name: none when there is a file that is not this campaign's
// history, which is then left alone.
std::optional<CampaignHistory> historyHeld(Context& ctx, const std::string& path) {
    CampaignHistory history{path, {}};
    const std::optional<std::vector<std::uint8_t>> bytes =
        ctx.userFiles->read(folder, historyFileName(path));
    if (bytes && !decodeHistoryFile(*bytes, path, history)) {
        return std::nullopt;
    }
    return history;
}

}  // namespace

void keepInHistory(Context& ctx, const FileContents& image, HistoryReason reason) {
    const std::string path = campaignPath(ctx);
    if (path.empty()) {
        return;
    }
    std::optional<CampaignHistory> history = historyHeld(ctx, path);
    if (history) {
        if (!addHistoryVersion(*history, {ctx.platform.wallClock(), reason, image})) {
            return;  // the newest already, or an image that could not be given back
        }
        if (ctx.userFiles->write(folder, historyFileName(path), encodeHistoryFile(*history))) {
            return;
        }
    }
    ctx.history.failed = true;
}

CampaignHistory readHistory(Context& ctx) {
    return ctx.loaded.isLoaded() ? readHistoryOf(ctx, ctx.loaded.diskName) : CampaignHistory{};
}

CampaignHistory readHistoryOf(Context& ctx, const std::string& diskName) {
    const std::string path = ctx.userFiles != nullptr ? ctx.files.fullPathOf(diskName) : "";
    if (path.empty()) {
        return {};
    }
    return historyHeld(ctx, path).value_or(CampaignHistory{path, {}});
}

void showHistoryFailure(Context& ctx) {
    if (!ctx.history.failed || ctx.history.failureShown) {
        return;
    }
    ctx.history.failureShown = true;
    const int colour = ctx.screen.colour();
    ctx.screen.setColour(valueColour);
    writeAt(ctx.screen, messageRow, messageColumn, messages::historyNotKept);
    ctx.screen.setColour(colour);
}

}  // namespace crewdesk
