#include "editing/text_entry.h"

#include <deque>

#include "core/errors.h"
#include "core/messages.h"
#include "core/platform.h"
#include "help/help_viewer.h"
#include "roster/layout.h"

namespace crewdesk {

namespace {

void writeCell(Screen& screen, int row, int column, char c) {
    writeAt(screen, row, column, std::string_view(&c, 1));
}

// The keys that type a requested file's name into the field, as the user would: what
// was typed so far taken back, the name, Enter.
std::deque<Key> keysTyping(const std::string& typed, const std::string& name) {
    // One backspace for each character already typed: after "AB" the queue holds two backspaces,
    // then the name, then Enter.
    std::deque<Key> keys(typed.size(), Key::character(keys::backspace));
    for (const char c : name) {
        keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
    }
    keys.push_back(Key::character(keys::enter));
    return keys;
}

}  // namespace

std::string enterRowText(Context& ctx, const FieldRow& row) {
    // The entry's column is two left of its first cell, where the row's star stands.
    return enterText(ctx, row.range.high, row.value.row, row.value.column - 2);
}

bool fieldAccepts(int length, Key key) {
    if (key.kind != Key::Kind::character) {
        return false;
    }
    const int c = key.code;
    // A blank is code 32 and so refused here, while the other fields take blanks but no digits.
    if (length == fileNameLength) {
        return c >= 33;  // letters, digits, punctuation and codes 128..255 alike
    }
    return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string enterText(Context& ctx, int length, int row, int column) {
    Screen& screen = ctx.screen;
    screen.setColour(highlightColour);
    for (int cell = column + 2; cell <= column + length + 1; ++cell) {
        writeCell(screen, row, cell, entryPlaceholder);
    }
    screen.setColour(valueColour);
    std::string typed;
    const bool fileNameField = length == fileNameLength;
    std::deque<Key> requestKeys;
    if (fileNameField && ctx.shell.openRequest) {
        requestKeys = keysTyping(typed, ctx.shell.openRequest->name);
    }
    for (;;) {
        Key key = Key::none();
        if (requestKeys.empty()) {
            key = readKeyAnnouncing(ctx.platform, screen);
        } else {
            key = requestKeys.front();
            requestKeys.pop_front();
        }
        const int count = static_cast<int>(typed.size());
        if (key.isNone() || key.isPointer()) {
            continue;  // a press on the page types nothing, nor wipes the message line
        }
        if (key.isOpenRequest()) {
            // Only the file-name prompt opens files; the prompt binds the directory.
            std::optional<OpenRequest> request = ctx.platform.takeOpenRequest();
            if (fileNameField && request && request->refusal.empty()) {
                requestKeys = keysTyping(typed, request->name);
                ctx.shell.openRequest = std::move(request);
                continue;
            }
            ctx.platform.beep(refusalToneHz, refusalToneTicks);
            if (fileNameField && request) {
                screen.setColour(valueColour);
                writeAt(screen, messageRow, messageColumn, request->refusal);  // which name
            }
            continue;
        }
        if (key.isCharacter(keys::enter)) {
            ctx.shell.helpReturn = HelpReturn::none;
            wipeMessageLine(screen);
            screen.setColour(valueColour);
            if (length > fileNameLength) {
                typed.resize(static_cast<std::size_t>(length), '\0');
            }
            return typed;
        }
        if (key.isCharacter(keys::backspace)) {
            wipeMessageLine(screen);
            if (!typed.empty()) {
                typed.pop_back();
            }
            screen.setColour(highlightColour);
            writeCell(screen, row, column + static_cast<int>(typed.size()) + 2, entryPlaceholder);
            screen.setColour(valueColour);
            continue;
        }
        if (key.isExtended(keys::scanF1)) {
            ctx.shell.helpReturn = HelpReturn::fromTextEntry;
            showHelp(screen, ctx.platform);
            return {};
        }
        if (isEscapeOrClose(key)) {
            if (length == fileNameLength) {
                throw ProgramEnd{true};  // no campaign yet: nothing to ask about
            }
            // A name: the entry ends, the name stays as it was, and the key loop asks
            // whether to save, as Escape (or closing the window) does there.
            ctx.shell.helpReturn = HelpReturn::none;
            ctx.shell.quitAsked = true;
            return {};
        }
        wipeMessageLine(screen);
        if (!fieldAccepts(length, key)) {
            continue;
        }
        if (count >= length) {
            ctx.platform.beep(refusalToneHz, refusalToneTicks);
            continue;
        }
        screen.setColour(highlightColour);
        writeCell(screen, row, column + count + 2, static_cast<char>(key.code));
        typed.push_back(static_cast<char>(key.code));
        if (static_cast<int>(typed.size()) == length - 1) {
            screen.setColour(valueColour);
            writeAt(screen, messageRow, messageColumn, messages::lastLetter);
        }
    }
}

}  // namespace crewdesk
