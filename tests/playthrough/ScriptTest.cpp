// Reading input scripts and the key names in them.
#include "tests/playthrough/driver/Script.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace Playthrough;

// The text is 25 lines. The comment line, the blank line and the trailing "#" comment are dropped,
// which leaves 23 commands.
TEST(ScriptTest, ReadsEachCommandWithItsOptions)
{
    const char* text = "# a comment line\n"
                       "\n"
                       "seed 20120501\n"
                       "user-folder empty   # trailing comment\n"
                       "user-folder fixtures/two-profiles\n"
                       "start timeout 90\n"
                       "screen golden/menu.png tolerance 6 pixels 40 timeout 12.5 mask 0 0 10 20 mask 5 6 7 8\n"
                       "click 10 20\n"
                       "click 30 40 right double\n"
                       "key Alt+F4\n"
                       "press ctrl+SHIFT+X\n"
                       "type \"Zo\xc3\xab \\\"#1\\\\\"\n"
                       "wait-log \"Profiles loaded\" times 2 timeout 5\n"
                       "file-contains \"profiles/Zo\xc3\xab/profile.xml\" \"continue\"\n"
                       "expect-exit 0\n"
                       "random 200 seed 7 quit-keys\n"
                       "wait 0.25\n"
                       "kill-when-file 1/study.xml\n"
                       "wait 0.5 clock\n"
                       "freeze\n"
                       "thaw\n"
                       "file-contains game.log \"Version line shown\" times 2\n"
                       "focus-cycles 50 apart 20 click 512 402 rest 0.2\n"
                       "focus-cycles 3\n"
                       "terminate\n";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, script, error)) << error;
    ASSERT_EQ(script.commands.size(), 23u);
    const auto& c = script.commands;

    EXPECT_EQ(c[0].kind, CommandKind::Seed);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(*c[0].seed, 20120501u);
    EXPECT_EQ(c[1].text, "") << "empty is the word, not a folder";
    EXPECT_EQ(c[2].text, "fixtures/two-profiles");
    EXPECT_EQ(c[3].timeout, 90);

    // Each mask takes four numbers in the order x, y, width, height, and the masks keep their
    // order. So "mask 5 6 7 8" gives masks[1] an x of 5 and a height of 8.
    EXPECT_EQ(c[4].text, "golden/menu.png");
    EXPECT_EQ(c[4].tolerance, 6);
    EXPECT_EQ(c[4].pixels, 40);
    EXPECT_EQ(c[4].timeout, 12.5);
    ASSERT_EQ(c[4].masks.size(), 2u);
    EXPECT_EQ(c[4].masks[1].x, 5);
    EXPECT_EQ(c[4].masks[1].height, 8);

    // Without a button word a click uses button 1. "right" gives 3, and "double" sets twice.
    EXPECT_EQ(c[5].button, 1);
    EXPECT_FALSE(c[5].twice);
    EXPECT_EQ(c[6].button, 3);
    EXPECT_TRUE(c[6].twice);

    // A modifier is matched regardless of case and maps to its left-hand keysym. Modifiers keep
    // the order they were written in, so "ctrl+SHIFT" gives Control then Shift.
    EXPECT_EQ(c[7].combo.key, KeySymbol(XK_F4));
    EXPECT_EQ(c[7].combo.modifiers, std::vector<KeySymbol>{XK_Alt_L});
    EXPECT_EQ(c[8].kind, CommandKind::Press);
    EXPECT_EQ(c[8].combo.key, KeySymbol(XK_x)) << "a letter names its key, not its capital";
    EXPECT_EQ(c[8].combo.modifiers, (std::vector<KeySymbol>{XK_Control_L, XK_Shift_L}));

    EXPECT_EQ(c[9].text, "Zo\xc3\xab \"#1\\") << "quotes keep blanks and '#'; \\\" and \\\\ are escapes";
    EXPECT_EQ(c[10].text, "Profiles loaded");
    EXPECT_EQ(c[10].timeout, 5);
    EXPECT_EQ(c[10].times, 2);
    // These are the defaults: wait-log waits for one occurrence, and file-contains has a count of
    // -1, meaning at least once.
    EXPECT_EQ(c[11].times, 1) << "a text is awaited once unless told otherwise";
    EXPECT_EQ(c[11].needle, "continue");
    EXPECT_EQ(c[11].count, -1) << "a file holds the text at least once unless told how often";
    EXPECT_EQ(c[12].number, 0);
    // expect-exit gives the program 60 seconds to end when no timeout is given.
    EXPECT_EQ(c[12].timeout, 60) << "programs get a minute to end by default";
    // Options after random may come in any order. Here they are seed 7 and the quit-keys flag.
    EXPECT_EQ(c[13].number, 200);
    EXPECT_EQ(*c[13].seed, 7u);
    EXPECT_TRUE(c[13].quitKeys);
    // A wait counts the game's time unless "clock" follows it. Command 16 shows "clock" switching
    // to the wall clock.
    EXPECT_EQ(c[14].seconds, 0.25);
    EXPECT_FALSE(c[14].onClock) << "a rest counts the game's time unless told otherwise";
    EXPECT_EQ(c[15].kind, CommandKind::KillWhenFile);
    EXPECT_EQ(c[15].text, "1/study.xml");
    EXPECT_EQ(c[16].seconds, 0.5);
    EXPECT_TRUE(c[16].onClock);
    EXPECT_EQ(c[17].kind, CommandKind::Freeze);
    EXPECT_EQ(c[18].kind, CommandKind::Thaw);
    EXPECT_EQ(c[19].needle, "Version line shown");
    EXPECT_EQ(c[19].count, 2);
    // "apart", "click x y" and "rest" are all optional. Without them the count is sent in one
    // batch, nothing is clicked and there is no rest.
    EXPECT_EQ(c[20].kind, CommandKind::FocusCycles);
    EXPECT_EQ(c[20].number, 50);
    EXPECT_EQ(c[20].apartMs, 20);
    EXPECT_TRUE(c[20].clickAmong);
    EXPECT_EQ(c[20].x, 512);
    EXPECT_EQ(c[20].y, 402);
    EXPECT_EQ(c[20].seconds, 0.2);
    EXPECT_EQ(c[21].apartMs, 0) << "in one request batch unless told otherwise";
    EXPECT_FALSE(c[21].clickAmong);
    EXPECT_EQ(c[21].seconds, 0) << "no rest unless told";
    EXPECT_EQ(c[22].kind, CommandKind::Terminate);
}

// Every message must begin with "line N: ", and N counts blank lines, as the third case shows. The
// cases also pin these limits: a wait from 0 to 3600 s, a seed that fits in 32 bits, an exit code
// below 256, a focus-cycles count from 1 to 10000 and an apart from 1 to 1000. Paths must be
// relative and must stay inside their folder. An option given twice is reported as unexpected.
TEST(ScriptTest, ErrorsNameTheLineAndTheReason)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"jump 1 2", "line 1: unknown command \"jump\""},
        {"start\n\nclick 10", "line 3: click: missing y"},
        {"click 10 -2", "y must be a whole number from 0"},
        {"click 1 2 left right", "unexpected \"right\""},
        {"key Hyper+a", "unknown modifier \"Hyper\""},
        {"key Alt+", "no key in \"Alt+\""},
        {"key Escpae", "unknown key \"Escpae\""},
        {"type \"open", "line 1: unclosed quote"},
        {"type a\"b\"", "a quote inside a word"},
        {"type \"\x01\"", "control character"},
        {"type \"\xc3\"", "not UTF-8"},
        {"wait forever", "seconds must be a number"},
        {"wait 99999", "from 0 to 3600"},
        {"screen golden/a.png mask 1 2 0 4", "mask width"},
        {"screen golden/a.png tolerance 300", "tolerance must be"},
        {"screen /tmp/a.png", "must be a relative path"},
        {"file-exists ../outside.txt", "must not leave its folder"},
        {"kill-when-file /tmp/study.xml", "must be a relative path"},
        {"refuse-writes /tmp", "must be a relative path"},
        {"allow-writes", "missing path"},
        {"unreadable /tmp/x", "must be a relative path"},
        {"readable", "missing path"},
        {"unmount /tmp", "must be a relative path"},
        {"mount", "missing path"},
        {"file-contains a.txt \"\"", "the text looked for is empty"},
        {"file-lacks a.txt \"\"", "the text looked for is empty"},
        {"file-lacks a.txt", "missing text"},
        {"file-contains a.txt b times 0", "times must be"},
        {"file-contains a.txt b times 1 times 2", "unexpected \"times\""},
        {"file-lacks a.txt b times 2", "unexpected \"times\""},
        {"thaw now", "unexpected \"now\""},
        {"expect-exit 256", "exit code must be"},
        {"seed 4294967296", "seed must be"},
        {"close now", "unexpected \"now\""},
        {"terminate now", "unexpected \"now\""},
        {"random 10 quit-keys seed", "missing seed"},
        {"wait 1 timeout 2", "unexpected \"timeout\""},
        {"focus", "missing where"},
        {"focus elsewhere", "the focus goes \"away\", to the \"game\" or back from a window \"closed\""},
        {"wait 1 clock clock", "unexpected \"clock\""},
        {"focus-cycles", "missing count"},
        {"focus-cycles 0", "count must be a whole number from 1 to 10000"},
        {"focus-cycles 5 apart 0", "apart must be a whole number from 1 to 1000"},
        {"focus-cycles 5 apart 1 apart 2", "unexpected \"apart\""},
        {"focus-cycles 5 click 10", "missing y"},
        {"focus-cycles 5 click 1 2 click 3 4", "unexpected \"click\""},
        {"focus-cycles 5 right", "unexpected \"right\""},
        {"focus-cycles 5 rest 0", "a rest of 0 s is none"},
        {"focus-cycles 5 rest 1 rest 2", "unexpected \"rest\""},
        {"screen golden/a.png clock", "unexpected \"clock\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, script, error));
        // The expected text only has to appear somewhere in the message, so the rest of the
        // wording may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // rfind with a start of 0 looks only at position 0, so this checks that the message begins
        // with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

// ComboName writes each modifier with its own capital letter, so "meta+super+F12" comes back as
// "Meta+Super+F12". The modifiers keep their order.
TEST(ScriptTest, CombosAndCharactersBecomeKeysyms)
{
    KeyCombo combo;
    std::string error;
    ASSERT_TRUE(ParseCombo("Return", combo, error));
    EXPECT_EQ(combo.key, KeySymbol(XK_Return));
    EXPECT_TRUE(combo.modifiers.empty());
    ASSERT_TRUE(ParseCombo("Shift+plus", combo, error));
    EXPECT_EQ(ComboName(combo), "Shift+plus");
    ASSERT_TRUE(ParseCombo("meta+super+F12", combo, error));
    EXPECT_EQ(ComboName(combo), "Meta+Super+F12");

    struct Case
    {
        uint32_t codePoint;
        KeySymbol keysym;
    };
    // Letters, space and newline have their own keysyms, and a Latin-1 letter such as 0xeb has its
    // named keysym. Beyond Latin-1, a code point maps to 0x1000000 plus itself, the X11 Unicode
    // keysym form, so 0x142 gives 0x1000142. The control characters 0x1b and 0x85 give 0, meaning
    // no key.
    const Case cases[] = {
        {'a', XK_a},        {'Z', XK_Z},         {' ', XK_space}, {'\n', XK_Return}, {0xeb, XK_ediaeresis},
        {0x142, 0x1000142}, {0x20ac, 0x10020ac}, {0x1b, 0},       {0x85, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysymForCharacter(c.codePoint), c.keysym) << c.codePoint;

    std::vector<uint32_t> codePoints;
    // The input includes a four-byte sequence, so decoding must reach code points above 0xFFFF,
    // such as 0x1f642.
    EXPECT_TRUE(DecodeUtf8("Zo\xc3\xab \xc5\x82\xe2\x82\xac\xf0\x9f\x99\x82", codePoints));
    EXPECT_EQ(codePoints, (std::vector<uint32_t>{'Z', 'o', 0xeb, ' ', 0x142, 0x20ac, 0x1f642}));
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80"})
        EXPECT_FALSE(DecodeUtf8(bad, codePoints)) << "overlong, surrogate, past U+10FFFF, cut, stray";
}
