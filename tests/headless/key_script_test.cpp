// Key scripts, the keys of the headless runner and of every whole-program test.
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace crewdesk {
namespace {

TEST(KeyScript, CharactersAreTypedAsTheirCodePage437Codes) {
    struct Case {
        const char* script;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"aZ ", {Key::character('a'), Key::character('Z'), Key::character(' ')}},
        {"\xC3\xA9\xE2\x96\x91", {Key::character(130), Key::character(176)}},
        {"{Enter}{esc}{TAB}{Bksp}",
         {Key::character(13), Key::character(27), Key::character(9), Key::character(8)}},
        {"{Up}{Down}{Left}{Right}",
         {Key::extended(72), Key::extended(80), Key::extended(75), Key::extended(77)}},
        {"{F1}{F10}{F12}", {Key::extended(59), Key::extended(68), Key::extended(88)}},
        {"{LBrace}{RBrace}", {Key::character('{'), Key::character('}')}},
        {"{Close}{close}{Esc}", {Key::closeRequest(), Key::closeRequest(), Key::character(27)}},
        {"{Char:1}{char:255}{Scan:72}",
         {Key::character(1), Key::character(255), Key::extended(72)}},
        // A press on a cell, row first, both from 0: the grid's corners.
        {"{Click:12,5}{click:0,0}{CLICK:29,79}",
         {Key::pointer(12, 5), Key::pointer(0, 0), Key::pointer(29, 79)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseKeyScript(c.script), c.keys) << c.script;
    }
}

TEST(KeyScript, MalformedScriptsAreRefused) {
    for (const char* script : {
             "{Nope}", "{Enter", "{Char:0}", "{Char:256}", "{Scan:x}", "{Char:}",
             // Cells off the grid or not two numbers.
             "{Click:30,0}", "{Click:0,80}", "{Click:-1,5}", "{Click:5,-1}", "{Click:12}",
             "{Click:}", "{Click:12,}", "{Click:,5}", "{Click:1,2,3}", "{Click:1, 2}",
             "{Click:a,b}", "{Click 12,5}",
             "\xC1\x81",          // an overlong A
             "\xED\xA0\x80",      // a surrogate
             "\xE2\x96",          // cut short
             "\x80",              // a stray continuation byte
             "\xE2\x82\xAC",      // the euro sign: not in the code page
             "\xF0\x9F\x98\x80",  // nor any character beyond it
         }) {
        EXPECT_THROW(parseKeyScript(script), KeyScriptError) << script;
    }
}

// A script cut anywhere gives the keys of the whole script, each as soon as it is complete.
TEST(KeyScriptStream, AScriptInPiecesGivesTheKeysOfTheWhole) {
    // The line end that closes the script is not a key, so the expected keys come from the text
    // without its last two bytes. The line feed after {F10} is inside the script and stays a key.
    const std::string script = "xDEMO{Enter}{Down}+\xC3\xA9{F10}\n{Esc}N\r\n";
    const std::vector<Key> whole = parseKeyScript(script.substr(0, script.size() - 2));
    for (std::size_t first = 0; first <= script.size(); ++first) {
        // The two cuts take every pair of positions, so pieces can be empty and cuts fall within a
        // name in braces, between the bytes of one character, and between the final carriage
        // return and line feed.
        for (std::size_t second = first; second <= script.size(); ++second) {
            KeyScriptStream stream;
            std::vector<Key> keys;
            for (const std::string_view piece :
                 {std::string_view(script).substr(0, first),
                  std::string_view(script).substr(first, second - first),
                  std::string_view(script).substr(second)}) {
                const std::vector<Key> more = stream.feed(piece);
                keys.insert(keys.end(), more.begin(), more.end());
            }
            // The closing line end is still held back here; finish accepts it and no key comes of
            // it.
            stream.finish();
            ASSERT_EQ(keys, whole) << "cut at " << first << " and " << second;
        }
    }
}

TEST(KeyScriptStream, KeysComeAsSoonAsTheyAreWhole) {
    KeyScriptStream stream;
    // Two keys are complete, and the opened brace waits for its rest.
    EXPECT_EQ(stream.feed("ab{En"), (std::vector<Key>{Key::character('a'), Key::character('b')}));
    EXPECT_EQ(stream.feed("ter}\xC3"), std::vector<Key>{Key::character(13)});
    // The first byte came with the previous piece, and this one completes character 130. The line
    // feed is held back, since it may turn out to be the end of the script.
    EXPECT_EQ(stream.feed("\xA9\n"), std::vector<Key>{Key::character(130)});
    // More text shows that the line feed was inside the script, so it is handed out first, as
    // character 10, ahead of the c.
    EXPECT_EQ(stream.feed("c"), (std::vector<Key>{Key::character(10), Key::character('c')}))
        << "a line end inside the script is a key";
}

TEST(KeyScriptStream, WhatIsLeftCutAtTheEndOrMalformedIsRefused) {
    for (const char* script : {"ab{Ent", "a\xE2\x96", "{Nope}"}) {
        KeyScriptStream stream;
        // Both calls are in the block because a cut script can be known as cut only when finish
        // says that nothing more will come.
        EXPECT_THROW(
            {
                stream.feed(script);
                stream.finish();
            },
            KeyScriptError)
            << script;
    }
}

}  // namespace
}  // namespace crewdesk
