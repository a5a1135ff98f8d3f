#include "program/recovery.h"

#include <vector>

#include "core/messages.h"
#include "program/yes_or_no.h"
#include "roster/layout.h"
#include "savefile/codec.h"
#include "savefile/recovery_file.h"

namespace crewdesk {

namespace {

constexpr UserFiles::Folder folder = UserFiles::Folder::state;

bool keepsRecovery(const Context& ctx) {
    return ctx.userFiles != nullptr && !ctx.recovery.name.empty();
}

void removeRecovery(Context& ctx) {
    if (ctx.userFiles->remove(folder, ctx.recovery.name)) {
        ctx.recovery.held.reset();
    }
}

// The records of `from` in `to`, which keeps its typed name.
void takeRecords(SaveGame& to, const SaveGame& from) {
    to.plane = from.plane;
    to.missionLog = from.missionLog;
    to.crew = from.crew;
}

}  // namespace

bool offerRecovery(Context& ctx) {
    const bool failureShown = ctx.recovery.failureShown;
    ctx.recovery = RecoveryState{};
    ctx.recovery.failureShown = failureShown;
    if (ctx.userFiles == nullptr) {
        return false;
    }
    ctx.recovery.campaignPath = ctx.files.fullPathOf(ctx.loaded.diskName);
    if (ctx.recovery.campaignPath.empty()) {
        return false;  // nothing to name it after: no recovery is kept
    }
    ctx.recovery.name = recoveryFileName(ctx.recovery.campaignPath);
    const std::optional<std::vector<std::uint8_t>> bytes =
        ctx.userFiles->read(folder, ctx.recovery.name);
    if (!bytes) {
        return false;
    }
    RecoveryFile recovery;
    switch (decodeRecoveryFile(*bytes, recovery)) {
        case RecoveryRead::read:
            break;
        case RecoveryRead::damaged:
            removeRecovery(ctx);  // nothing in it can be trusted
            return false;
        case RecoveryRead::unknown:
            // A later version's: left for it. This run's edits are not kept, rather
            // than written over it.
            ctx.recovery.name.clear();
            return false;
    }
    if (recovery.campaignPath != ctx.recovery.campaignPath) {
        // Another campaign's, whose path has the same hash: this one's edits take the name.
        return false;
    }
    SaveGame recovered = decodeSaveGame(recovery.records);
    ctx.recovery.held = recovered;
    if (sameRecords(recovered, ctx.stored)) {
        removeRecovery(ctx);
        return false;
    }
    const bool yes = askYesOrNo(ctx, messages::recoverEdits);
    writeAt(ctx.screen, messageRow, messageColumn, messages::wipe);
    if (!yes) {
        removeRecovery(ctx);
        return false;
    }
    takeRecords(ctx.game, recovered);
    if (recovery.madeOn != ctx.loaded.onDisk) {
        // Saved since: the edits now stand on the campaign as it is, as the next write
        // says.
        ctx.recovery.held.reset();
    }
    return true;
}

void keepRecovery(Context& ctx) {
    if (!keepsRecovery(ctx) || !ctx.loaded.isLoaded()) {
        return;
    }
    RecoveryState& recovery = ctx.recovery;
    if (sameRecords(ctx.game, ctx.stored)) {
        recovery.failedOn.reset();
        if (recovery.held) {
            removeRecovery(ctx);
        }
        return;
    }
    if ((recovery.held && sameRecords(*recovery.held, ctx.game)) ||
        (recovery.failedOn && sameRecords(*recovery.failedOn, ctx.game))) {
        return;
    }
    const RecoveryFile file{recovery.campaignPath, ctx.loaded.onDisk, encodeAllRecords(ctx.game)};
    if (ctx.userFiles->write(folder, recovery.name, encodeRecoveryFile(file))) {
        recovery.held = ctx.game;
        recovery.failedOn.reset();
        return;
    }
    recovery.failedOn = ctx.game;
    if (!recovery.failureShown) {
        recovery.failureShown = true;
        const int colour = ctx.screen.colour();
        ctx.screen.setColour(valueColour);
        writeAt(ctx.screen, messageRow, messageColumn, messages::recoveryNotWritten);
        ctx.screen.setColour(colour);
    }
}

void discardRecovery(Context& ctx) {
    if (keepsRecovery(ctx)) {
        removeRecovery(ctx);
    }
}

void endRecovery(Context& ctx) {
    if (keepsRecovery(ctx) && ctx.recovery.held && sameRecords(ctx.game, ctx.stored)) {
        removeRecovery(ctx);
    }
}

}  // namespace crewdesk
