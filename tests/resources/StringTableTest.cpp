/*
 * Specifies StringTableParser and FindStringInTable. The parser finds a [STRINGS] header in any
 * letter case, then reads key = "text" entries into table.strings, dropping malformed entries
 * without failing the parse, and stops at the given size or the first NUL. Keys compare without
 * regard to case, both for a duplicate, which warns on the "strings" channel, and on lookup.
 */
#include "resources/StringTable.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace
{

// Flattens the table into a std::map so that a whole result compares in one check, and expected
// lets a caller require a failed parse.
std::map<std::string, std::string> Parse(const std::string& text, bool expected = true)
{
    StringTable table;
    EXPECT_EQ(expected, StringTableParser(table, text.c_str(), text.size()));
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : table.strings)
        out[key.str()] = value;
    return out;
}

using Entries = std::map<std::string, std::string>;

TEST(StringTableParserTest, ReadsEntriesAfterTheSection)
{
    struct Case
    {
        const char* what;
        std::string text;
        Entries entries;
    };
    const Case cases[] = {
        {"junk before the section is ignored, section letters in any case",
         "ignored = \"no\" $% [STR\n[sTrInGs]\ntitle_a = \"Hello\"\n",
         {{"title_a", "Hello"}}},
        {"spaces around the equals sign, keys with joiners",
         "[STRINGS]\r\n  menu.item-2\t=   \"Play\"\r\n_x9 =\"Z\"",
         {{"menu.item-2", "Play"}, {"_x9", "Z"}}},
        {"no escape is decoded", "[STRINGS]\nesc = \"a\\nb \\\" c\"", {{"esc", "a\\nb \\\" c"}}},
        {"a text may span lines",
         "[STRINGS]\nlong = \"one\ntwo\r\n\tthree\"\nnext = \"n\"",
         {{"long", "one\ntwo\r\n\tthree"}, {"next", "n"}}},
        {"an empty text is stored", "[STRINGS]\nempty = \"\"", {{"empty", ""}}},
        {"high bytes are text", "[STRINGS]\nutf = \"caf\xC3\xA9\"", {{"utf", "caf\xC3\xA9"}}},
        {"a one-character key loses its entry", "[STRINGS]\nx = \"lost\"\nkept = \"yes\"", {{"kept", "yes"}}},
        {"a stray word drops the entry after it",
         "[STRINGS]\nstray\nvictim = \"lost\"\nafter = \"ok\"",
         {{"after", "ok"}}},
        {"a key ending in a joiner is an error", "[STRINGS]\nab_ = \"lost\"\ncd = \"ok\"", {{"cd", "ok"}}},
        {"a backslash before a line break ends the entry",
         "[STRINGS]\nbad = \"a\\\nb\"\ngood = \"ok\"",
         {{"good", "ok"}}},
        {"a second section is skipped", "[STRINGS]\n[STRINGS]\nk1 = \"v\"", {{"k1", "v"}}},
        {"an unterminated text is dropped", "[STRINGS]\nk2 = \"v\"\nk3 = \"open", {{"k2", "v"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.entries, Parse(c.text));
    }
}

TEST(StringTableParserTest, TextEndsAtItsSizeOrFirstNul)
{
    const char text[] = "[STRINGS]\nsize1 = \"a\"\nsize2 = \"b\"";
    StringTable table;
    // The size ends right after the first entry, so the second entry is never seen.
    ASSERT_TRUE(StringTableParser(table, text, std::strlen("[STRINGS]\nsize1 = \"a\"\n")));
    EXPECT_EQ(1u, table.strings.size());

    // The string is built with an explicit length of 31 so that the embedded NUL stays in it: 10
    // header bytes, two 10-byte entries and the NUL itself.
    const std::string withNul("[STRINGS]\nnul1 = \"a\"\0nul2 = \"b\"", 31);
    EXPECT_EQ((Entries{{"nul1", "a"}}), Parse(withNul));
}

TEST(StringTableParserTest, DuplicateKeysIgnoreCaseAndTheLastWins)
{
    TestSupport::LogCapture log;
    // The key keeps its first spelling, DupKey, while the text comes from the later entry.
    EXPECT_EQ((Entries{{"DupKey", "second"}}), Parse("[STRINGS]\nDupKey = \"first\"\nDUPKEY = \"second\""));
    const std::vector<std::string> warnings = log.Texts("strings");
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("Key \"DupKey\" already exists - will overwrite", warnings[0]);
}

TEST(StringTableParserTest, RefusesEmptyTextAndTextWithoutSection)
{
    TestSupport::LogCapture log;
    StringTable table;
    EXPECT_FALSE(StringTableParser(table, nullptr, 10));
    EXPECT_FALSE(StringTableParser(table, "[STRINGS]", 0));
    EXPECT_FALSE(StringTableParser(table, "", 1));
    // Entries before a header that is not [STRINGS] count for nothing, and the parse reports an
    // invalid format.
    EXPECT_TRUE(Parse("key = \"v\"\n[STRING]\n", false).empty());
    EXPECT_EQ((std::vector<std::string>{"Stream is empty", "Stream is empty", "Stream is empty", "Invalid format"}),
              log.Texts("strings"));
}

TEST(StringTableParserTest, FindStringInTable)
{
    StringTable table;
    const std::string text = "[STRINGS]\nFindMe = \"found\"\nBlank = \"\"";
    ASSERT_TRUE(StringTableParser(table, text.c_str(), text.size()));
    EXPECT_STREQ("found", FindStringInTable(&table, "findme"));
    EXPECT_STREQ("", FindStringInTable(&table, "blank")) << "an empty text is not a missing key";
    EXPECT_EQ(nullptr, FindStringInTable(&table, "absent"));
    // Empty and null keys, like a null table, find nothing.
    EXPECT_EQ(nullptr, FindStringInTable(&table, ""));
    EXPECT_EQ(nullptr, FindStringInTable(&table, nullptr));
    EXPECT_EQ(nullptr, FindStringInTable(nullptr, "findme"));
}

} // namespace
