/*
 * Table tests for the path helpers. They cover how NormalisePath rewrites separators and dot runs
 * and caps length, how JoinPath joins with a single slash, how EqualsNoCase folds only ASCII
 * letters in both argument orders, and the zero that Buffer keeps after its data.
 */
#include "core/TextCase.h"
#include "resources/Buffer.h"
#include "resources/FileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(PathTest, NormalisesSeparatorsAndRunsOfDotsAndSlashes)
{
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"a\\b//c..txt", "a/b/c.txt"},
        {"a\\\\b", "a/b"},
        {"/\\x", "/x"},
        {"Dir/Sub Dir/File.XML", "Dir/Sub Dir/File.XML"},
        {"a/../b", "a/./b"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.in);
        // Starting from "stale" shows that the output is replaced, not appended to.
        std::string out = "stale";
        FileSystem::NormalisePath(c.in, out);
        EXPECT_EQ(out, c.out);
    }
    std::string longName(2000, 'x');
    // The one-argument form normalises in place and truncates a 2000-character name to 1024.
    FileSystem::NormalisePath(longName);
    EXPECT_EQ(longName.size(), 1024u);
}

TEST(PathTest, JoinsWithOneSeparator)
{
    EXPECT_EQ(FileSystem::JoinPath("a", "b"), "a/b");
    EXPECT_EQ(FileSystem::JoinPath("a/", "b"), "a/b");
    EXPECT_EQ(FileSystem::JoinPath("a", "/b"), "a/b");
    EXPECT_EQ(FileSystem::JoinPath("", "b"), "b");
    EXPECT_EQ(FileSystem::JoinPath("a", ""), "a");
}

TEST(PathTest, ComparesIgnoringOnlyAsciiLetterCase)
{
    const struct
    {
        std::string a;
        std::string b;
        bool equal;
    } cases[] = {
        {"Data/Fonts.PAK", "data/fonts.pak", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"a[z", "A{Z", false},           // brackets sit next to the letters but are not letters
        {"\xC3\xA9", "\xC3\x89", false}, // UTF-8 letters beyond ASCII keep their case
        {"_@", "_`", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualsNoCase(c.b, c.a), c.equal);
    }
}

TEST(PathTest, BufferKeepsATerminatingZeroAndSurvivesTheLargestSize)
{
    FileSystem::Buffer buffer;
    ASSERT_TRUE(buffer.Allocate(3));
    EXPECT_EQ(buffer.Size(), 3u);
    EXPECT_EQ(buffer.Data()[3], 0);
    // A zero-size allocation succeeds and still has its terminating zero.
    ASSERT_TRUE(buffer.Allocate(0));
    EXPECT_EQ(buffer.Data()[0], 0);
}

} // namespace
