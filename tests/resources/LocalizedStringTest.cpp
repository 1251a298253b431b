/*
 * Tests LocalizedString against a string table resource registered through FileResourceFixture. It
 * covers how Parse tells "#table:key" references from literals, and how GetText resolves lazily,
 * retrying and logging on each read until the table is ready and holds the key. It also checks
 * that a table file with an invalid format is still installed, empty, and covers assignment from
 * CParamValue pairs and parameter maps. Messages drains the "localization.string" log channel, so
 * each check sees only what was logged since the previous one.
 */
#include "FileResourceFixture.h"

#include "core/CParamValue.h"
#include "resources/LocalizedString.h"

#include <string>
#include <vector>

using namespace Resources;
using TestSupport::WriteFile;

namespace
{

class LocalizedStringTest : public FileResourceFixture
{
  protected:
    /// Registers (and publishes) the string table "ui-strings" for strings.txt, not loaded yet.
    EntityPtr MakeTable()
    {
        EntityPtr table = MakeFile(15, "ui-strings", "strings.txt", true);
        // Publishing makes the table findable by its name "ui-strings", which is how strings and
        // GetStringTable reach it.
        EXPECT_TRUE(PublishEntity(table));
        return table;
    }
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts = m_log.Texts("localization.string");
        m_log.Clear();
        return texts;
    }
};

TEST_F(LocalizedStringTest, ParseTellsReferencesFromLiterals)
{
    struct Case
    {
        const char* value;
        bool result;
        const char* table;
        const char* key;
        const char* literal; // the text of a literal, null for a reference
    };
    // Surrounding whitespace around a reference is trimmed (second case). Spaces inside it, a
    // second colon or no colon at all make the whole value a literal, kept verbatim with an empty
    // key.
    const Case cases[] = {
        {"#ui-strings:OK", true, "ui-strings", "OK", nullptr},
        {"  \t#ui-strings:OK \n", true, "ui-strings", "OK", nullptr},
        {"#ui-strings : OK", true, "", "", "#ui-strings : OK"},
        {"#a:b:c", true, "", "", "#a:b:c"},
        {"#nokey", true, "", "", "#nokey"},
        {" Hello, world ", true, "", "", " Hello, world "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        LocalizedString string;
        EXPECT_EQ(c.result, string.Parse(c.value));
        EXPECT_EQ(std::string(c.key), string.GetKey().str());
        if (c.literal)
        {
            EXPECT_EQ(c.literal, string.GetText()) << "shown as written";
        }
        else
        {
            EXPECT_EQ(std::string(c.table), string.GetTable().str());
        }
    }

    LocalizedString blank;
    blank.SetText("kept");
    // A blank value fails to parse and leaves the earlier text untouched.
    EXPECT_FALSE(blank.Parse(" \t "));
    EXPECT_EQ("kept", blank.GetText());
}

TEST_F(LocalizedStringTest, ResolvesOnceTheTableIsReadyAndRetriesUntilThen)
{
    WriteFile(m_folder / "strings.txt", "[STRINGS]\nOK = \"Fine\"\nGreeting = \"Hello\"\nBlank = \"\"\n");
    EntityPtr table = MakeTable();

    LocalizedString ok;
    // Table and key names match regardless of letter case: "UI-Strings" finds "ui-strings" and
    // "ok" finds the key OK.
    ASSERT_TRUE(ok.Parse("#UI-Strings:ok"));
    EXPECT_EQ("", ok.GetText());
    EXPECT_EQ("", ok.GetText());
    EXPECT_EQ(
        (std::vector<std::string>{"String table \"ui-strings\" not found", "String table \"ui-strings\" not found"}),
        Messages())
        << "logged at every read while the table is missing";

    // The table is Ready right after Acquire returns, so the next read resolves without any
    // further pass.
    ASSERT_TRUE(Acquire(table->Id()));
    ASSERT_EQ(Status::Ready, GetStatus(table));
    EXPECT_EQ("Fine", ok.GetText());
    EXPECT_TRUE(ok.IsResolved());
    EXPECT_EQ("Fine", ok.GetText());
    EXPECT_TRUE(Messages().empty()) << "a resolved string looks nothing up";

    // The copy keeps the resolved text. Setting a new key drops the resolution, so the next read
    // looks up "greeting" and gets "Hello".
    LocalizedString copy = ok;
    copy.SetKey(Name("greeting"));
    EXPECT_FALSE(copy.IsResolved());
    EXPECT_EQ("Hello", copy.GetText());

    LocalizedString blank;
    // Blank exists with an empty value, so this string counts as resolved. A key absent from the
    // table, as with "Nope", leaves it unresolved and logs.
    blank.Parse("#ui-strings:blank");
    EXPECT_EQ("", blank.GetText());
    EXPECT_TRUE(blank.IsResolved()) << "an empty text is found, not missing";

    LocalizedString missing;
    missing.Parse("#ui-strings:Nope");
    EXPECT_EQ("", missing.GetText());
    EXPECT_FALSE(missing.IsResolved());
    EXPECT_EQ(std::vector<std::string>{"String table \"ui-strings\" does not contain key \"Nope\""}, Messages());

    LocalizedString literal;
    // Without a table the text is returned as given, but the read still logs that no table was
    // specified.
    literal.SetText("As is");
    EXPECT_EQ("As is", literal.GetText());
    EXPECT_EQ(std::vector<std::string>{"String table resource not specified"}, Messages());
    literal.SetTable(ResourceName("ui-strings"));
    EXPECT_EQ("", literal.GetText()) << "no key: the text is the key, and this one is missing";
    EXPECT_EQ("", literal.GetText()) << "the key is kept for the next try";
    EXPECT_EQ((std::vector<std::string>{"String table \"ui-strings\" does not contain key \"As is\"",
                                        "String table \"ui-strings\" does not contain key \"As is\""}),
              Messages());
    LocalizedString empty;
    // A table with neither key nor text logs an invalid key instead of a missing one.
    empty.SetTable(ResourceName("ui-strings"));
    EXPECT_EQ("", empty.GetText());
    EXPECT_EQ(std::vector<std::string>{"String table key is either not specified or invalid"}, Messages());

    // Released tables are gone for strings that resolve afterwards; resolved ones keep their copy.
    ASSERT_TRUE(GetHandler(table->Id())->Release(table));
    EXPECT_EQ("Fine", ok.GetText());
    LocalizedString late;
    late.Parse("#ui-strings:OK");
    EXPECT_EQ("", late.GetText());
}

TEST_F(LocalizedStringTest, TableThatFailsToParseIsInstalledEmpty)
{
    // The file lacks the "[STRINGS]" line, so parsing fails. Acquire still succeeds, installs an
    // empty table and logs "Invalid format" on the "strings" channel.
    WriteFile(m_folder / "strings.txt", "OK = \"Fine\"\n");
    EntityPtr table = MakeTable();
    ASSERT_TRUE(Acquire(table->Id()));
    EXPECT_EQ(Status::Ready, GetStatus(table));
    const StringTable* strings = GetStringTable(ResourceName("ui-strings"));
    ASSERT_NE(nullptr, strings);
    EXPECT_TRUE(strings->strings.empty());
    EXPECT_EQ(std::vector<std::string>{"Invalid format"}, m_log.Texts("strings"));
}

TEST_F(LocalizedStringTest, AssignAndReadParams)
{
    WriteFile(m_folder / "strings.txt", "[STRINGS]\nGreeting = \"Hello\"\n");
    EntityPtr table = MakeTable();
    ASSERT_TRUE(Acquire(table->Id()));

    CParamValue greeting;
    greeting.SetString("Greeting");
    CParamValue tableName;
    tableName.SetString("ui-strings");
    CParamValue tableResource;
    tableResource.SetResource(ResourceName("ui-strings"));
    CParamValue reference;
    reference.SetString("#ui-strings:greeting");
    CParamValue key;
    key.SetName(Name("greeting"));

    LocalizedString string;
    // The table can come as a plain string parameter or as a resource parameter, and both resolve
    // the same key.
    EXPECT_TRUE(string.Assign(&greeting, &tableName));
    EXPECT_EQ("Hello", string.GetText()) << "with a table, a plain text is the key";
    EXPECT_TRUE(string.Assign(&greeting, &tableResource));
    EXPECT_EQ("Hello", string.GetText());
    EXPECT_TRUE(string.Assign(&reference, nullptr));
    EXPECT_EQ("Hello", string.GetText());
    EXPECT_TRUE(string.Assign(&reference, &tableName));
    EXPECT_EQ("", string.GetText()) << "with a table, a reference is not parsed";
    // A Name parameter serves as the key directly.
    EXPECT_TRUE(string.Assign(&key, &tableName));
    EXPECT_EQ("Hello", string.GetText());
    // A null value fails and resets the string, including its table.
    EXPECT_FALSE(string.Assign(nullptr, &tableName));
    EXPECT_EQ("", string.GetText());
    EXPECT_EQ(ResourceName(), string.GetTable()) << "a failed assignment clears the string";

    ParamMap params;
    params[Name("text")] = greeting;
    params[Name("string-table")] = tableName;
    // Without explicit names, ReadParams reads the value from "text" and the table from
    // "string-table". An empty map yields false.
    EXPECT_TRUE(string.ReadParams(params));
    EXPECT_EQ("Hello", string.GetText());
    ParamMap custom;
    custom[Name("caption")] = reference;
    // Custom parameter names. With no "caption-table" entry present, the reference inside the
    // value supplies the table.
    EXPECT_TRUE(string.ReadParams(custom, Name("caption"), Name("caption-table")));
    EXPECT_EQ("Hello", string.GetText());
    EXPECT_FALSE(string.ReadParams(ParamMap()));
}

} // namespace
