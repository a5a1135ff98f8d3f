/*
 * Answers a shell command on a campaign's history, by listing the kept versions or putting one
 * back, and gathers the text and exit status in an outcome instead of printing them. A Command
 * object chooses the branch, turns a ProgramError into a message and releases the campaign if one
 * is loaded. The listing only reads the campaign's bytes, while the restore loads the campaign
 * first, because its comparison and its save work on ctx.loaded. Both number versions from 1 in
 * the order the history holds them, so a listed number picks the same version in a restore while
 * the history stays unchanged.
 */
#include "history/history_command.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/errors.h"
#include "core/text_encoding.h"
#include "history/differences.h"
#include "history/keeping.h"
#include "history/seen_words.h"
#include "savefile/codec.h"
#include "savefile/load_file.h"
#include "savefile/save.h"

namespace crewdesk {

namespace {

// The version's number as given: a whole number from 1, nothing else.
std::optional<std::size_t> versionNumber(const std::string& text) {
    std::size_t number = 0;
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". Empty text, a sign and a number too large for size_t come back as errors; "007" is
    // taken as 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) {
        return std::nullopt;
    }
    return number;
}

std::string padded(std::string text, std::size_t width) {
    // Longer text is left whole rather than cut, which pushes the rest of its line to the right.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The message words of a save's outcome, without the message line's padding.
std::string saveWords(SaveResult result) {
    std::string words(saveMessage(result));
    // The empty check comes first because back() may not be called once a message of blanks has
    // been trimmed away.
    while (!words.empty() && words.back() == ' ') {
        words.pop_back();
    }
    return words;
}

// Keeps references to the context and the command, so both must outlive it. It serves one run: a
// second would add to the same outcome_.
class Command {
  public:
    Command(Context& ctx, const HistoryCommand& command) : ctx_(ctx), command_(command) {}

    HistoryCommandOutcome run() {
        try {
            if (command_.restore) {
                restore();
            } else {
                list();
            }
        } catch (const ProgramError& error) {
            // Lines already in standardOutput stay there, so a listing that breaks off midway
            // gives its first lines and this message.
            fail(historyStatus::failed, std::string("cannot read it: ") + error.what());
        }
        // Stands after the catch so that a restore that fails once the campaign is loaded still
        // releases it.
        if (ctx_.loaded.isLoaded()) {
            releaseCampaign(ctx_.files, ctx_.loaded);
        }
        return outcome_;
    }

  private:
    // Only records the failure: the caller has to return by itself, and a later call would replace
    // the status.
    void fail(int status, const std::string& why) {
        outcome_.standardError += "crewdesk: " + command_.shownPath + ": " + why + "\n";
        outcome_.exitCode = status;
    }

    // The campaign as it is now, read without taking it from another editor: none when
    // there is no such file.
    std::optional<FileContents> campaignNow(std::string& diskName) {
        // The name is handed back even when no file is found, since list() looks the history up by
        // it.
        diskName = ctx_.files.resolveName(command_.campaign + ".BSG");
        if (ctx_.files.entry(diskName) != FileSystem::Entry::plainFile) {
            return std::nullopt;
        }
        OpenedFile file(ctx_.files, ctx_.files.openExisting(diskName));
        return readFileContents(ctx_.files, file.handle());
    }

    void list() {
        std::string diskName;
        const std::optional<FileContents> now = campaignNow(diskName);
        const CampaignHistory history = readHistoryOf(ctx_, diskName);
        if (history.versions.empty()) {
            fail(historyStatus::noHistory, "no history is kept of this campaign");
            return;
        }
        // Without a campaign file the versions are still listed, with a placeholder where the
        // comparison would stand.
        const std::optional<SaveGame> records =
            now ? std::optional<SaveGame>(versionRecords(*now)) : std::nullopt;
        // The digits of the highest number: with 12 versions the width is 2, so "1" gets one blank
        // before it and "12" none. No number exceeds the count, so the subtraction below cannot
        // wrap.
        const std::size_t width = std::to_string(history.versions.size()).size();
        std::size_t number = 0;
        for (const HistoryVersion& version : history.versions) {
            const std::string summary =
                records
                    ? utf8FromCp437(summariseDifferences(versionRecords(version.image), *records))
                    : std::string("(no campaign there now)");
            const std::string numberText = std::to_string(++number);
            outcome_.standardOutput += std::string(width - numberText.size(), ' ') + numberText +
                                       "  " + historyTimeText(version.seen) + "  " +
                                       padded(std::string(reasonText(version.reason)), 18) + "  " +
                                       summary + "\n";
        }
    }

    void restore() {
        // Checked before any file is opened. run() comes here only when restore holds a value, so
        // it may be dereferenced.
        const std::optional<std::size_t> number = versionNumber(*command_.restore);
        if (!number) {
            fail(historyStatus::noSuchVersion,
                 "'" + *command_.restore + "' is no version number (1, 2, ...)");
            return;
        }
        SaveGame game;
        // What the later steps need from this is ctx_.loaded; the decoded game goes no further.
        switch (openAndReadSaveGame(ctx_.files, command_.campaign, game, ctx_.loaded)) {
            case OpenOutcome::loaded:
                break;
            case OpenOutcome::inUse:
                fail(historyStatus::inUse,
                     "in use by another editor; nothing restored (close it there first)");
                return;
            case OpenOutcome::heldByProgram:
                fail(historyStatus::inUse,
                     "in use by another program; nothing restored (close it there first)");
                return;
            case OpenOutcome::notFound:
                fail(historyStatus::failed,
                     "no such campaign; nothing restored (a version is put in place of the "
                     "campaign's file, which must be there)");
                return;
        }
        // Read before this restore keeps anything, so N counts the versions as they stood
        // beforehand. The version reference below points into this local copy.
        const CampaignHistory history = readHistory(ctx_);
        if (history.versions.empty()) {
            fail(historyStatus::noHistory, "no history is kept of this campaign");
            return;
        }
        if (*number > history.versions.size()) {
            fail(historyStatus::noSuchVersion, "no version " + *command_.restore +
                                                   "; the history holds 1 to " +
                                                   std::to_string(history.versions.size()));
            return;
        }
        // Zero was refused by versionNumber and too large a number just above, so the index is in
        // range: of 3 versions, number 3 is index 2.
        const HistoryVersion& version = history.versions[*number - 1];
        const std::string which =
            "version " + *command_.restore + " (" + historyTimeText(version.seen) + ")";
        // Compares the whole image, not just the decoded records, and does so before anything is
        // kept or saved. The exit status stays done.
        if (version.image == ctx_.loaded.onDisk) {
            outcome_.standardOutput +=
                command_.shownPath + ": " + which + " is the campaign already; nothing saved\n";
            return;
        }
        // The campaign as loaded, as every load keeps it; then what the save puts aside.
        keepInHistory(ctx_, ctx_.loaded.onDisk, HistoryReason::loaded);
        // A copy, because the save is handed ctx_.loaded itself and these bytes are needed again
        // afterwards, as the replaced version.
        const FileContents accepted = ctx_.loaded.onDisk;
        const SaveReport report =
            saveFileImage(ctx_.files, ctx_.platform, version.image.bytes, ctx_.loaded, accepted);
        if (report.result == SaveResult::changedOnDisk) {
            if (report.seen) {
                keepInHistory(ctx_, *report.seen, HistoryReason::changedOnDisk);
            }
            fail(historyStatus::failed,
                 "another program changed it while it was being restored; nothing restored");
            return;
        }
        if (!isPlaced(report.result)) {
            fail(historyStatus::failed,
                 utf8FromCp437(saveWords(report.result)) + "; nothing restored");
            return;
        }
        // Kept under this reason only once the version is in place; on the failure paths above
        // nothing was replaced.
        keepInHistory(ctx_, accepted, HistoryReason::replaced);
        outcome_.standardOutput += command_.shownPath + ": " + which + " put in place";
        outcome_.standardOutput +=
            report.backupName.empty()
                ? "\n"
                : "; what it replaced is in " + readableName(report.backupName) + "\n";
        // A result can count as placed without being plain saved. The version is in place then, so
        // its words go out as a warning and the exit status stays done.
        if (report.result != SaveResult::saved) {
            outcome_.standardError += "crewdesk: " + command_.shownPath + ": " +
                                      utf8FromCp437(saveWords(report.result)) + "\n";
        }
        if (ctx_.history.failed) {
            outcome_.standardError += "crewdesk: " + command_.shownPath +
                                      ": the history could not be written; the versions seen "
                                      "now are not kept\n";
        }
    }

    Context& ctx_;
    const HistoryCommand& command_;
    HistoryCommandOutcome outcome_;
};

}  // namespace

std::string historyTimeText(WallTime seen) {
    const LocalTime time = localTimeOf(seen);
    std::string yearText = std::to_string(time.year);
    if (time.year >= 0 && yearText.size() < 4) {
        yearText.insert(0, 4 - yearText.size(), '0');
    }
    // The sign is split off before dividing, because -90 would give -1 and -30. With the size 90
    // the parts are 01 and 30, shown as "-01:30".
    const std::int32_t offset = seen.utcOffsetMinutes;
    const std::int32_t size = offset < 0 ? -offset : offset;
    return yearText + "-" + twoDigits(time.month) + "-" + twoDigits(time.day) + " " +
           twoDigits(time.hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second) +
           " " + (offset < 0 ? "-" : "+") + twoDigits(size / 60) + ":" + twoDigits(size % 60);
}

HistoryCommandOutcome runHistoryCommand(Context& ctx, const HistoryCommand& command) {
    return Command(ctx, command).run();
}

Key ShellPlatform::readKey(Screen& /*page*/) {
    // This is no ProgramError, so Command::run does not turn it into a message but lets it
    // through.
    throw std::logic_error("a shell command reads no key");
}

}  // namespace crewdesk
