/*
 * Covers the process-wide interned string tables behind Name and ResourceName. Each kind maps
 * text, ignoring case, to a handle that counts from 1 in order of first interning. Empty, null or
 * overlong text gets handle 0. ResourceName normalises its path first.
 */
#include "core/StringEdict.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(StringEdict, InterningIgnoresCaseAndKeepsFirstSpelling)
{
    const Name first("SceneEdictTest");
    const Name second("SCENEEDICTTEST");
    EXPECT_EQ(first, second);
    // The spelling interned first is kept, which relies on no earlier test interning this name in
    // another case.
    EXPECT_STREQ(second.c_str(), "SceneEdictTest");
}

TEST(StringEdict, EmptyAndUnknownHandlesHaveNoText)
{
    EXPECT_EQ(Name("").Handle(), 0);
    EXPECT_EQ(Name(static_cast<const char*>(nullptr)).Handle(), 0);
    EXPECT_EQ(Name().c_str(), nullptr);
    EXPECT_EQ(Name::FromHandle(-3).c_str(), nullptr);
    EXPECT_EQ(Name::FromHandle(EdictTable::Count(0) + 1).c_str(), nullptr);
}

TEST(StringEdict, KindsHaveSeparateTables)
{
    // Each table counts from 1, so the same text gets unrelated handles in the two kinds.
    const int32_t namesBefore = EdictTable::Count(0);
    const int32_t resourcesBefore = EdictTable::Count(1);
    // A text no earlier run in this process has interned, so repeated runs see fresh handles too.
    static int run = 0;
    const std::string text = "kinds-are-separate-" + std::to_string(++run);
    const Name name(text);
    const ResourceName resource(text);
    EXPECT_EQ(name.Handle(), namesBefore + 1);
    EXPECT_EQ(resource.Handle(), resourcesBefore + 1);
    EXPECT_EQ(Name(resource).str(), text);
}

TEST(StringEdict, OrderIsFirstInterning)
{
    const Name later("zzz-ordered-first");
    const Name earlier("aaa-ordered-second");
    // Order follows handles, not letters: the zzz name was interned first, so it compares lower.
    EXPECT_LT(later, earlier);
}

TEST(StringEdict, LengthLimit)
{
    // 32759 characters is the longest text accepted; one more is refused with handle 0.
    const std::string longest(32759, 'q');
    const std::string tooLong(32760, 'r');
    const Name kept(longest);
    EXPECT_NE(kept.Handle(), 0);
    EXPECT_EQ(std::string(kept.c_str()).size(), 32759u);
    EXPECT_EQ(Name(tooLong).Handle(), 0);
    // Names interned after a block-sized entry are still found.
    const Name after("after-the-long-one");
    EXPECT_EQ(Name("AFTER-THE-LONG-ONE"), after);
}

TEST(StringEdict, ConcurrentInterningGivesOneHandlePerText)
{
    std::vector<std::thread> threads;
    std::vector<std::vector<int32_t>> handles(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &handles] {
            for (int i = 0; i < 500; ++i)
                handles[t].push_back(Name("concurrent-" + std::to_string(i)).Handle());
        });
    for (auto& thread : threads)
        thread.join();
    // Four threads interning the same 500 texts must see identical handles, so no text gets two
    // entries.
    for (int t = 1; t < 4; ++t)
        EXPECT_EQ(handles[t], handles[0]);
}

// Backslashes become slashes, runs of slashes and of dots collapse to one, and spaces are dropped.
// In "a . . b" the dots only meet once the spaces go, so two remain. Output is capped at 256
// characters, and an all-space name becomes empty, which interns as handle 0.
TEST(ResourceName, NormalisationCases)
{
    struct Case
    {
        const char* input;
        const char* expected;
    } cases[] = {
        {"Sprites\\Menu//Button.png", "Sprites/Menu/Button.png"},
        {" Hello World ", "HelloWorld"},
        {"a..b", "a.b"},
        {"a . . b", "a..b"},
        {"../a", "./a"},
        {"...", "."},
        {"a/\\b", "a/b"},
        {"/x/", "/x/"},
        {"   ", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Resources::NormalizedName(c.input), c.expected);
    }
    EXPECT_EQ(Resources::NormalizedName(std::string(300, 'x').c_str()).size(), 256u);
    EXPECT_EQ(ResourceName("Menu/Button"), ResourceName("MENU\\BUTTON"));
    EXPECT_EQ(ResourceName("   ").Handle(), 0);
}
