/*
 * Tests LoadDocument, SaveDocument and ParseDocumentText. They cover loading XML from a mounted
 * folder, a password-protected pack or an absolute path, the exact "io.xml" log lines each failure
 * writes, the nesting limit checked before parsing, line-end handling and how saves replace files.
 * The fixture writes good, broken and comment-only documents plus a pack of two protected entries,
 * then mounts the folder and the pack. It clears the captured log last, so each test sees only its
 * own records. Save tests read GetLastSaveFailure and GetLastSaveOutcome after each call to learn
 * why, and how far, a save got.
 */
#include "resources/DocumentIO.h"
#include "resources/CDocumentFileObject.h"
#include "resources/DataSource.h"
#include "resources/ZipWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PermissionsBind.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <vector>

using FileSystem::ZipWriter;
using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// A data source over one folder and one pack, and every "io.xml" record captured.
class DocumentIOTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataSource::DestroyInstance();
        WriteFile(m_folder / "good.xml", "<root><child/></root>");
        // The child is never closed, so parsing fails.
        WriteFile(m_folder / "broken.xml", "<root><child></root>");
        // Holds only a declaration and a comment: it parses but has no root element.
        WriteFile(m_folder / "comments.xml", "<?xml version=\"1.0\"?>\n<!-- nothing else -->\n");
        ZipWriter writer;
        ZipWriter::EntryOptions secret;
        secret.password = "pw";
        writer.AddFile("packed.xml", "<packed a=\"1\"/>", secret);
        // Spread over two lines so that the parse error has a row and column to report.
        writer.AddFile("packed-broken.xml", "<packed>\n  <inner></packed>", secret);
        ASSERT_TRUE(writer.Save(m_folder / "data.pak"));
        DataSource::Instance()->Mount(m_folder.Path());
        // The folder is mounted by absolute path first, so the pack can then be found in it by its
        // relative name.
        DataSource::Instance()->MountPack("data.pak", "pw");
        // Mounting may itself log; clearing here leaves only the records of the test's own calls.
        m_log.Clear();
    }
    void TearDown() override
    {
        DataSource::DestroyInstance();
    }

    std::vector<std::string> Messages() const
    {
        // Only records of the "io.xml" category, in the order they were written.
        return m_log.Texts("io.xml");
    }

    TempFolder m_folder;
    LogCapture m_log;
};

TEST_F(DocumentIOTest, LoadsFromFoldersPacksAndAbsolutePaths)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadDocument(document, "good.xml"));
    EXPECT_STREQ(document.RootElement()->Value(), "root");
    TiXmlDocument packed;
    ASSERT_TRUE(LoadDocument(packed, "packed.xml"));
    EXPECT_STREQ(packed.RootElement()->Attribute("a"), "1");

    // An absolute name bypasses the file system, also outside every mount point.
    TempFolder elsewhere;
    WriteFile(elsewhere / "outside.xml", "<outside/>");
    TiXmlDocument outside;
    ASSERT_TRUE(LoadDocument(outside, elsewhere / "outside.xml"));
    EXPECT_STREQ(outside.RootElement()->Value(), "outside");
    // None of these successful loads writes an "io.xml" record.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DocumentIOTest, LoadFailuresSayWhy)
{
    TiXmlDocument packedBroken;
    // The same broken text is parsed directly to get TinyXML's own description, id and position
    // for the expected message.
    packedBroken.Parse("<packed>\n  <inner></packed>");
    const std::string position =
        "[" + std::to_string(packedBroken.ErrorRow() + 1) + ":" + std::to_string(packedBroken.ErrorCol() + 1) + "]";

    const struct
    {
        std::string name;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {"LoadDocument() - missing filename"}},
        {"missing.xml", {"Unable to resolve filename \"missing.xml\"", "LoadDocument() - cannot resolve filename"}},
        {"broken.xml", {"LoadDocument() - failed to load document from \"" + (m_folder / "broken.xml") + "\""}},
        {"comments.xml", {"LoadDocument() - malformed document \"" + (m_folder / "comments.xml") + "\""}},
        {"packed-broken.xml",
         {"LoadDocument() - error parsing document \"<memory-chunk>\": \"" + std::string(packedBroken.ErrorDesc()) +
          "\" (" + std::to_string(packedBroken.ErrorId()) + ") " + position}},
        {m_folder.Path(), {"\"" + m_folder.Path() + "\" does not name a file", "LoadDocument() - bad filename"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared per case so that Messages holds exactly that case's lines.
        m_log.Clear();
        TiXmlDocument document;
        EXPECT_FALSE(LoadDocument(document, c.name));
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(DocumentIOTest, TextEndingInsideAUtf8SequenceFailsCleanly)
{
    // The parser skips a whole UTF-8 sequence from its lead byte: from the last byte it would read past the
    // end of a buffer with only one 0 after the text (the sanitizer build reports any such read).
    const std::string cut = std::string("<?xml><s a=\"") + "\xE1";
    // Twelve characters of markup plus the single lead byte; the size check confirms that the byte
    // survived the concatenation.
    ASSERT_EQ(cut.size(), 13u);
    WriteFile(m_folder / "cut.xml", cut);
    ZipWriter writer;
    writer.AddFile("packed-cut.xml", cut);
    ASSERT_TRUE(writer.Save(m_folder / "cut.pak"));
    // Mounted with a null password; the entry was written without one.
    ASSERT_TRUE(DataSource::Instance()->MountPack("cut.pak", nullptr));
    for (const char* name : {"cut.xml", "packed-cut.xml"})
    {
        SCOPED_TRACE(name);
        TiXmlDocument document;
        EXPECT_FALSE(LoadDocument(document, name));
        EXPECT_TRUE(document.Error());
    }
    CDocumentFileObjectPtr object(new CDocumentFileObject("cut.xml"));
    // Loading through a document file object must fail the same way.
    EXPECT_FALSE(object->Load());
}

/// `count` copies of `text`.
std::string Repeat(const std::string& text, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

TEST(DocumentNesting, DocumentsNestingDeeperThanTheParserCanTakeAreRefusedBeforeParsing)
{
    const size_t limit = kMaxDocumentDepth;
    // Exactly the limit in depth; the log text checked below names 1024 levels.
    const std::string deep = Repeat("<a>", limit) + Repeat("</a>", limit);
    const std::string open = Repeat("<a x='1'>", limit);
    const struct
    {
        const char* what;
        std::string text;
        bool parsed;
    } cases[] = {
        {"at the limit", deep, true},
        {"one deeper", "<r>" + deep + "</r>", false},
        {"empty elements do not nest", "<r>" + Repeat("<a/>", 5000) + "</r>", true},
        {"a quoted end tag closes nothing", open + "<b v=\"</a></a>\">" + "</b>" + Repeat("</a>", limit), false},
        {"nor does one in a comment or CDATA", "<r><!-- </a> -->" + deep + "<![CDATA[</a>]]></r>", false},
        {"closed levels open again", "<r>" + deep + deep + "</r>", false},
        {"siblings at the limit", Repeat("<a>", limit - 1) + Repeat("<b></b>", 3) + Repeat("</a>", limit - 1), true},
        // TinyXML's recursion overflowed the stack here.
        {"far too deep", Repeat("<a>", 200000) + Repeat("</a>", 200000), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Appends four zero bytes, so the text passed by pointer is followed by several zeros
        // rather than just one.
        const std::string text = c.text + std::string(4, '\0');
        TiXmlDocument document;
        ParseDocumentText(document, text.c_str());
        EXPECT_EQ(!document.Error(), c.parsed) << document.ErrorDesc();
        // A refused document must both be in error and log the limit; one that parses logs nothing
        // about depth.
        EXPECT_EQ(log.Contains("nest deeper than 1024 levels"), !c.parsed);
    }
}

TEST_F(DocumentIOTest, FolderDocumentsHaveTheirLineEndsMadeNewlines)
{
    WriteFile(m_folder / "lines.xml", "<r a=\"1\">one\r\ntwo\rthree\n</r>\r\n");
    TiXmlBase::SetCondenseWhiteSpace(false); // white space kept as it is, so the line ends show
    TiXmlDocument document;
    const bool loaded = LoadDocument(document, "lines.xml");
    // Restored before any ASSERT can return early, so the global setting never leaks into later
    // tests.
    TiXmlBase::SetCondenseWhiteSpace(true);
    ASSERT_TRUE(loaded);
    // CRLF and a lone CR both become LF, so "one\r\ntwo\rthree\n" gives "one\ntwo\nthree\n"; the
    // line end after </r> is outside the element's text.
    EXPECT_STREQ(document.RootElement()->GetText(), "one\ntwo\nthree\n");
    // The loaded document's value is the resolved full path, not the relative name.
    EXPECT_EQ(document.Value(), m_folder / "lines.xml");
}

TEST_F(DocumentIOTest, SavesOverExistingFilesAndRefusesOthers)
{
    TiXmlDocument document;
    document.Parse("<saved value=\"2\"/>");
    // A relative name saves over a file that already resolves in the mounted folder.
    ASSERT_TRUE(SaveDocument(document, "good.xml"));
    TiXmlDocument reread;
    ASSERT_TRUE(LoadDocument(reread, m_folder / "good.xml"));
    EXPECT_STREQ(reread.RootElement()->Attribute("value"), "2");
    // An absolute path may create a file that does not exist yet.
    ASSERT_TRUE(SaveDocument(document, m_folder / "fresh.xml"));
    // The printed form has a space before "/>".
    EXPECT_NE(ReadFile(m_folder / "fresh.xml").find("<saved value=\"2\" />"), std::string::npos);

    const struct
    {
        std::string name;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {"SaveDocument() - missing filename"}},
        {"not-yet.xml", {"Unable to resolve filename \"not-yet.xml\"", "SaveDocument() - cannot resolve filename"}},
        {"packed.xml", {"SaveDocument() - don't know how to write into memory stream \"packed.xml\""}},
        {m_folder.Path(), {"\"" + m_folder.Path() + "\" does not name a file", "SaveDocument() - bad filename"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        EXPECT_FALSE(SaveDocument(document, c.name));
        EXPECT_EQ(Messages(), c.messages);
    }
}

TEST_F(DocumentIOTest, AFailedSaveKeepsThePreviousFileAndSaysWhy)
{
    // The temporary file cannot be made (a folder stands at its name, or the target's folder is a file), so
    // nothing may touch the target; the line names the file and the system's reason.
    ASSERT_TRUE(WriteFile(m_folder / "good.xml.saving/blocker", ""));
    // A file named plain, so plain/inside.xml has a file where its folder should be.
    ASSERT_TRUE(WriteFile(m_folder / "plain", "not a folder"));
    const struct
    {
        std::string name;
        std::string reason;
    } cases[] = {
        {"good.xml", "Is a directory"},
        {m_folder / "plain/inside.xml", "Not a directory"},
    };
    TiXmlDocument document;
    document.Parse("<replacement/>");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        EXPECT_FALSE(SaveDocument(document, c.name));
        // For the relative case the message names the resolved full path.
        const std::string path = c.name == "good.xml" ? m_folder / "good.xml" : c.name;
        EXPECT_EQ(Messages(), std::vector<std::string>{"SaveDocument() - failed to save document to \"" + path +
                                                       "\": " + c.reason});
        // The same reason text is also kept for callers to read after the call.
        EXPECT_EQ(GetLastSaveFailure(), c.reason);
    }
    // A save that succeeds leaves no reason behind.
    EXPECT_TRUE(SaveDocument(document, m_folder / "fresh.xml"));
    EXPECT_EQ(GetLastSaveFailure(), "");
    // Neither failed save touched the existing files.
    EXPECT_EQ(ReadFile(m_folder / "good.xml"), "<root><child/></root>");
    EXPECT_EQ(ReadFile(m_folder / "plain"), "not a folder");
}

// A folder that may be written and searched but not read (mode 0300) takes the new file, and refuses the open that
// puts its entries on disk: the document is replaced all the same, and the save says what happened and why.
TEST_F(DocumentIOTest, AFolderThatCannotBePutOnDiskHasTheFileReplacedAndSaysSo)
{
    namespace fs = std::filesystem;
    const std::string path = m_folder / "sealed/saved.xml";
    ASSERT_TRUE(WriteFile(path, "<old/>"));
    // Owner write and search only, which is mode 0300 as in the comment above.
    fs::permissions(m_folder / "sealed", fs::perms::owner_write | fs::perms::owner_exec);
    TiXmlDocument document;
    document.Parse("<new/>");
    // The lambda folds the return value, the outcome, the failure reason and every log line into
    // one string, so the whole result is checked at once; run.ran is false where permissions could
    // not be made to bind.
    const TestSupport::PermissionsBindRun run = TestSupport::RunWherePermissionsBind([&] {
        m_log.Clear();
        std::string answer = SaveDocument(document, path) ? "in place" : "not in place";
        switch (GetLastSaveOutcome())
        {
        case SaveOutcome::Saved:
            answer += ", on disk";
            break;
        case SaveOutcome::NotOnDisk:
            answer += ", not on disk";
            break;
        case SaveOutcome::NotSaved:
            answer += ", not saved";
            break;
        }
        answer += " (" + GetLastSaveFailure() + ")";
        for (const std::string& message : Messages())
            answer += "\n" + message;
        return answer;
    });
    // Full permissions are restored before any skip or check, so the temporary folder can still be
    // cleaned up.
    fs::permissions(m_folder / "sealed", fs::perms::owner_all);
    if (!run.ran)
        GTEST_SKIP() << "no user namespace of its own for the check";
    // The save reports success, with outcome NotOnDisk and the system's reason kept, and logs one
    // line that says so.
    EXPECT_EQ(run.answer, "in place, not on disk (Permission denied)\nSaveDocument() - \"" + path +
                              "\" replaced, but its folder could not be put on disk: Permission denied");
    EXPECT_EQ(ReadFile(path), "<new />\n");
    // No temporary ".saving" file is left beside the target.
    EXPECT_FALSE(fs::exists(path + ".saving"));

    // Put on disk, the save leaves no reason behind.
    EXPECT_TRUE(SaveDocument(document, path));
    EXPECT_EQ(GetLastSaveOutcome(), SaveOutcome::Saved);
    EXPECT_EQ(GetLastSaveFailure(), "");
}

} // namespace
