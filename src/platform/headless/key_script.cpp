/*
 * Reads keys written as text: a plain character stands for itself by its code page 437 code, and a
 * name in braces for a special key, a numeric code or a click. parseKeyScript takes a complete
 * script and throws KeyScriptError at the first thing it cannot read. KeyScriptStream takes the
 * same text in pieces, passing on what is whole and holding the rest until more arrives; finish
 * then checks that nothing was left half written.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "core/screen.h"
#include "core/text_encoding.h"

namespace crewdesk {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Names stand in lower case because namedKey lowers what it looks up. The braces need names of
// their own, since a bare { opens a name and the first } closes it.
constexpr std::array<NamedKey, 23> namedKeys = {{
    {"enter", Key::character(keys::enter)},
    {"esc", Key::character(keys::escape)},
    {"tab", Key::character(keys::tab)},
    {"bksp", Key::character(keys::backspace)},
    {"up", Key::extended(keys::scanUp)},
    {"down", Key::extended(keys::scanDown)},
    {"left", Key::extended(keys::scanLeft)},
    {"right", Key::extended(keys::scanRight)},
    {"lbrace", Key::character('{')},
    {"rbrace", Key::character('}')},
    {"f1", Key::extended(59)},
    {"f2", Key::extended(60)},
    {"f3", Key::extended(61)},
    {"f4", Key::extended(62)},
    {"f5", Key::extended(63)},
    {"f6", Key::extended(64)},
    {"f7", Key::extended(65)},
    {"f8", Key::extended(66)},
    {"f9", Key::extended(67)},
    {"f10", Key::extended(68)},
    {"f11", Key::extended(keys::scanF11)},
    {"f12", Key::extended(keys::scanF12)},
    {"close", Key::closeRequest()},  // the window's close button, as the desktop sends it
}};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

int codeArgument(std::string_view name, std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so the end is compared too: "12x"
    // is refused, not read as 12. Empty digits fail as well. The range lets the callers narrow to
    // a byte without loss.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > 255) {
        throw KeyScriptError("key {" + std::string(name) + "} needs a code from 1 to 255");
    }
    return value;
}

// "R,C": a cell of the text grid, row 0..29 and column 0..79.
Key clickArgument(std::string_view name, std::string_view cell) {
    const std::size_t comma = cell.find(',');
    int row = -1;
    int column = -1;
    const auto number = [](std::string_view digits, int& value) {
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size();
    };
    // The comma is tested first, as both substr calls depend on its position. "5,10" gives row 5,
    // column 10; "5, 10" is refused, for from_chars skips no spaces.
    if (comma == std::string_view::npos || !number(cell.substr(0, comma), row) ||
        !number(cell.substr(comma + 1), column) || row < 0 || row >= textRows || column < 0 ||
        column >= textColumns) {
        throw KeyScriptError("key {" + std::string(name) +
                             "} needs a row from 0 to 29 and a column from 0 to 79");
    }
    return Key::pointer(row, column);
}

Key namedKey(std::string_view name) {
    // Only the lowered copy is matched; errors quote the name as it was typed.
    const std::string key = lowered(name);
    if (key.starts_with("click:")) {
        return clickArgument(name, key.substr(6));
    }
    if (key.starts_with("char:")) {
        return Key::character(static_cast<std::uint8_t>(codeArgument(name, key.substr(5))));
    }
    if (key.starts_with("scan:")) {
        return Key::extended(static_cast<std::uint8_t>(codeArgument(name, key.substr(5))));
    }
    for (const NamedKey& entry : namedKeys) {
        if (entry.name == key) {
            return entry.key;
        }
    }
    throw KeyScriptError("unknown key name {" + std::string(name) + "}");
}

// The bytes of a UTF-8 character by its first byte; 1 for a byte that starts none, which
// the parser then refuses.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        // Bytes from 0xF8 up start no character and count as 1, as do the continuation bytes 0x80
        // to 0xBF below.
        return lead < 0xF0 ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// How much of the text is whole keys: up to an unclosed brace or a cut character, and
// without the line ends that end it.
std::size_t wholeKeysLength(std::string_view text) {
    // For "{enter}{up" the result is 7: the second brace is still open and waits for its end.
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = 0;
        if (text[at] == '{') {
            const std::size_t close = text.find('}', at + 1);
            if (close == std::string_view::npos) {
                break;
            }
            next = close + 1;
        } else {
            next = at + utf8Length(static_cast<unsigned char>(text[at]));
            if (next > text.size()) {
                break;
            }
        }
        at = next;
    }
    // Line ends at the end are held back because they may be the input's last, which is no key. In
    // "a\nb\n" the first one counts, since b follows it, and the last one waits.
    while (at > 0 && (text[at - 1] == '\n' || text[at - 1] == '\r')) {
        --at;
    }
    return at;
}

}  // namespace

std::vector<Key> KeyScriptStream::feed(std::string_view piece) {
    pending_ += piece;
    const std::size_t whole = wholeKeysLength(pending_);
    // The view points into pending_, so the text is erased only after parsing. When parsing
    // throws, the erase is not reached and the piece stays pending.
    std::vector<Key> keys = parseKeyScript(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    return keys;
}

void KeyScriptStream::finish() const {
    std::string_view rest = pending_;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) {
        rest.remove_suffix(1);
    }
    // Run for its errors alone; the keys are dropped. After feed has returned, only line ends and
    // an unfinished key can remain, so this throws for an open brace or a cut character.
    parseKeyScript(rest);
}

std::vector<Key> parseKeyScript(std::string_view script) {
    std::vector<Key> result;
    std::size_t at = 0;
    while (at < script.size()) {
        if (script[at] == '{') {
            const std::size_t close = script.find('}', at + 1);
            if (close == std::string_view::npos) {
                throw KeyScriptError("unclosed brace in the key script");
            }
            result.push_back(namedKey(script.substr(at + 1, close - at - 1)));
            at = close + 1;
            continue;
        }
        // decodeUtf8 moves `at` past the character; nothing else in this branch advances the loop.
        const std::optional<char32_t> character = decodeUtf8(script, at);
        if (!character) {
            throw KeyScriptError("the key script is not valid UTF-8");
        }
        const std::optional<std::uint8_t> code = cp437FromUnicode(*character);
        // Code 0 is refused, the same lower limit of 1 that {char:N} has.
        if (!code || *code == 0) {
            throw KeyScriptError("a character of the key script has no code page 437 code");
        }
        result.push_back(Key::character(*code));
    }
    return result;
}

}  // namespace crewdesk
