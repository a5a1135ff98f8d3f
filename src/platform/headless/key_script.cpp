#include "platform/headless/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "core/text_encoding.h"

namespace crewdesk {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr std::array<NamedKey, 22> namedKeys = {{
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
    if (error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > 255) {
        throw KeyScriptError("key {" + std::string(name) + "} needs a code from 1 to 255");
    }
    return value;
}

Key namedKey(std::string_view name) {
    const std::string key = lowered(name);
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

}  // namespace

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
        const std::optional<char32_t> character = decodeUtf8(script, at);
        if (!character) {
            throw KeyScriptError("the key script is not valid UTF-8");
        }
        const std::optional<std::uint8_t> code = cp437FromUnicode(*character);
        if (!code || *code == 0) {
            throw KeyScriptError("a character of the key script has no code page 437 code");
        }
        result.push_back(Key::character(*code));
    }
    return result;
}

}  // namespace crewdesk
