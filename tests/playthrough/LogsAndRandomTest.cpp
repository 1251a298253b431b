// Telling error lines in the game's logs, and the seeded random inputs.
#include "tests/playthrough/driver/GameLogs.h"
#include "tests/playthrough/driver/RandomInput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using namespace Playthrough;

// The cases fix the verdict that IsErrorLine must give. A line counts only when "[error]" or
// "[FATAL]" has a blank before it and a tab or colon right after it, and only if that is the
// line's own level. So a continuation line whose "[error]" is followed by a blank fails. A debug
// line that merely prints " [error]" later in its message also fails, and so does the empty line.
TEST(GameLogsTest, ErrorLinesAreToldByTheLevelInTheirPrefix)
{
    struct Case
    {
        const char* line;
        bool error;
    };
    const Case cases[] = {
        {"[       6] 13 Dec 2026 06:44:24 [error]\tcore.graphics:\tCan't find a mode", true},
        {"[     123] 01 Jan 2026 00:00:00 [FATAL]\tengine:\tout of memory", true},
        {"[       7] 13 Dec 2026 06:44:24 [ info]\tcore:\tMode: 800 x 600", false},
        {"[       8] 13 Dec 2026 06:44:24 [ warn]\tcore:\tslow frame", false},
        {" [error]\tcore:\tonly the level and the category", true},
        {" [error]:\tno category", true},
        {"[       9] [error]\tcore:\tindex without time", true},
        {"[      10] 13 Dec 2026 06:44:24 [debug]\tscript:\tprinted \" [error]\" in its text", false},
        {"[error] no blank before the level is no record", false},
        {"a continuation line with [error] in it", false},
        {"", false},
    };
    // Streaming the line names the failing case in the report, since the table gives no other
    // label.
    for (const Case& c : cases)
        EXPECT_EQ(IsErrorLine(c.line), c.error) << c.line;
}

// The configuration mixes four file devices, one of them unnamed, with a console device that
// carries a "file" parameter and a filter. Only the two named file devices may come back, so
// neither the parameter nor the filter adds a file on its own.
TEST(GameLogsTest, ReadsTheFileDevicesOfTheLogConfiguration)
{
    TestSupport::TempFolder folder;
    ASSERT_TRUE(TestSupport::WriteFile(folder / "logconfig.xml", R"(<?xml version="1.0" ?>
<logconfig>
    <device name="main" type="file"><param name="file" value="game.log" /></device>
    <device name="bare" type="file">
        <param name="file" value="bare.log" /><param name="Severity" value="false" />
    </device>
    <device name="screen" type="console"><param name="file" value="not-a-file.log" /></device>
    <device type="file"><param name="file" value="unnamed.log" /></device>
    <filter name="everything" device="main"><param name="severity" value="trace" /></filter>
</logconfig>)"));
    std::vector<LogFile> files;
    std::string error;
    // The files come back in the order of their devices in the document, so index 0 is the main
    // device and index 1 is the bare one.
    ASSERT_TRUE(ReadLogConfig(folder / "logconfig.xml", files, error)) << error;
    ASSERT_EQ(files.size(), 2u) << "only named file devices open a file";
    EXPECT_EQ(files[0].name, "game.log");
    EXPECT_TRUE(files[0].severity) << "lines carry their level unless turned off";
    EXPECT_EQ(files[1].name, "bare.log");
    EXPECT_FALSE(files[1].severity);

    // A missing configuration must fail with a message that names the path it tried, so a broken
    // setup is easy to trace.
    EXPECT_FALSE(ReadLogConfig(folder / "missing.xml", files, error));
    EXPECT_NE(error.find("missing.xml"), std::string::npos);
}

// Three of the five lines are sanitizer reports: the ERROR header, the runtime error and the
// SUMMARY. The last line mentions the sanitizer but is ordinary output, so a bare mention must not
// count.
TEST(GameLogsTest, SanitizerReportsAndLastLines)
{
    const std::string output = "starting\n"
                               "==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n"
                               "scene/CScene.cpp:10:5: runtime error: signed integer overflow\n"
                               "SUMMARY: AddressSanitizer: heap-use-after-free scene/CScene.cpp:10\n"
                               "the sanitizer build was used\n";
    EXPECT_EQ(SanitizerLines(output).size(), 3u);
    EXPECT_TRUE(SanitizerLines("all fine\n").empty());
    EXPECT_EQ(LastLines("a\nb\nc\nd\n", 2), (std::vector<std::string>{"c", "d"}));
    // The third argument ends the range without including that line, counting from zero. Lines a0
    // b1 c2 d3 with an end of 3 leave a, b, c, and the last two of these are b and c.
    EXPECT_EQ(LastLines("a\nb\nc\nd\n", 2, 3), (std::vector<std::string>{"b", "c"})) << "the lines before line 3";
}

// Generators with the same seed must agree on every field for 5000 draws, while seed 43 must
// differ at least once. Each click must land inside the 800 by 600 window with a button from 1 to
// 5.
TEST(RandomInputTest, OneSeedGivesOneSequenceWithinTheWindow)
{
    RandomInputs first(42, false), second(42, false), other(43, false);
    bool differs = false;
    int clicks = 0, keys = 0, quits = 0;
    for (int i = 0; i < 5000; ++i)
    {
        const RandomInput a = first.Next(800, 600);
        const RandomInput b = second.Next(800, 600);
        ASSERT_EQ(Describe(a), Describe(b)) << i;
        ASSERT_EQ(a.pauseMs, b.pauseMs);
        differs = differs || Describe(other.Next(800, 600)) != Describe(a);
        if (a.click)
        {
            ++clicks;
            ASSERT_TRUE(a.x >= 0 && a.x < 800 && a.y >= 0 && a.y < 600) << Describe(a);
            ASSERT_TRUE(a.button >= 1 && a.button <= 5);
        }
        else
            ++keys;
        // IsQuitCombo returns a bool, which adds as 0 or 1.
        quits += IsQuitCombo(a.combo);
    }
    EXPECT_TRUE(differs);
    // Over 5000 draws, both clicks and keys must take a large share, so neither kind of input can
    // starve the other.
    EXPECT_GT(clicks, 2000);
    EXPECT_GT(keys, 1500);
    EXPECT_EQ(quits, 0) << "the quitting keys are left out unless asked for";

    RandomInputs allowed(42, true);
    // The loop stops at the first quit combo, so it draws at most 20000 inputs to show that
    // allowing quit keys lets them appear.
    for (int i = 0; i < 20000 && !quits; ++i)
        quits += IsQuitCombo(allowed.Next(800, 600).combo);
    EXPECT_GT(quits, 0);
}

// F4 alone is not a quit combo. Alt among the modifiers makes it one, even with Shift added, and
// the same holds for x. F5 with Alt still is not one.
TEST(RandomInputTest, QuitCombosAreAltF4AndAltX)
{
    KeyCombo combo;
    combo.key = XK_F4;
    EXPECT_FALSE(IsQuitCombo(combo));
    combo.modifiers = {XK_Shift_L, XK_Alt_L};
    EXPECT_TRUE(IsQuitCombo(combo));
    combo.key = XK_x;
    EXPECT_TRUE(IsQuitCombo(combo));
    combo.key = XK_F5;
    EXPECT_FALSE(IsQuitCombo(combo));
}
