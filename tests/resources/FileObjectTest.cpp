/*
 * Tests the file objects. CDataFileObject loads raw bytes from folders and packs, CImageFileObject
 * decodes an image, and CDocumentFileObject parses XML and merges its include elements. Each test
 * mounts a fresh temporary folder. For documents, Load removes the include elements among the
 * root's own children and keeps them as pending, unloaded objects. MergeIncludes then loads those
 * and puts their root children ahead of the document's own, in include order and nested includes
 * first. Children renders the root's children as one string, so a whole merge result compares in a
 * single expectation.
 */
#include "resources/Buffer.h"
#include "resources/CDocumentFileObject.h"
#include "resources/CFileObject.h"
#include "resources/CImageFileObject.h"
#include "resources/DataSource.h"
#include "resources/ZipWriter.h"
#include "tests/resources/TestPng.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using FileSystem::ZipWriter;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

namespace
{

// Names of the root's element children (and texts as "#text"), in order.
std::string Children(const CDocumentFileObject& object)
{
    std::string out;
    const TiXmlElement* root = object.GetDocument()->document.RootElement();
    for (const TiXmlNode* node = root->FirstChild(); node; node = node->NextSibling())
    {
        if (!out.empty())
            out += " ";
        // Text nodes appear as "#" plus their text; elements and comments appear by their value,
        // so a comment "note" shows as "note".
        out += node->ToText() ? std::string("#") + node->Value() : std::string(node->Value());
    }
    return out;
}

class FileObjectTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        DataSource::DestroyInstance();
        // Mounted by absolute path so that the relative names used below resolve in this folder.
        DataSource::Instance()->Mount(m_folder.Path());
    }
    void TearDown() override
    {
        DataSource::DestroyInstance();
    }

    CDocumentFileObjectPtr LoadMerged(const std::string& name)
    {
        CDocumentFileObjectPtr object(new CDocumentFileObject(name));
        // EXPECT rather than ASSERT, because the helper returns a value; a failed load or merge is
        // recorded and the object is still returned.
        EXPECT_TRUE(object->Load());
        EXPECT_TRUE(object->MergeIncludes());
        return object;
    }

    TempFolder m_folder;
};

TEST_F(FileObjectTest, LoadsBytesFromFoldersAndPacksAndReloadsFresh)
{
    WriteFile(m_folder / "a.txt", "first");
    ZipWriter writer;
    writer.AddFile("packed.bin", "from the pack");
    ASSERT_TRUE(writer.Save(m_folder / "data.pak"));
    ASSERT_TRUE(DataSource::Instance()->Mount("data.pak"));

    CDataFileObjectPtr packed(new CDataFileObject("packed.bin"));
    ASSERT_TRUE(packed->Load());
    EXPECT_STREQ(packed->GetBuffer()->Text(), "from the pack");
    // A pack mount point reports the Pack kind.
    EXPECT_EQ(packed->GetMountPoint()->GetKind(), FileSystem::MountPoint::Pack);

    CDataFileObjectPtr file(new CDataFileObject(std::string("a.txt")));
    ASSERT_TRUE(file->Load());
    EXPECT_STREQ(file->GetBuffer()->Text(), "first");
    WriteFile(m_folder / "a.txt", "second");
    // Load reads the file again rather than keeping the first buffer, so the rewritten text shows.
    ASSERT_TRUE(file->Load());
    EXPECT_STREQ(file->GetBuffer()->Text(), "second");
    file->Unload();
    // Unload clears the loaded flag, the buffer and the mount point together.
    EXPECT_FALSE(file->IsLoaded());
    EXPECT_FALSE(file->GetBuffer());
    EXPECT_FALSE(file->GetMountPoint());

    EXPECT_FALSE(CDataFileObjectPtr(new CDataFileObject("missing.txt"))->Load());
    // A null name fails to load.
    EXPECT_FALSE(CDataFileObjectPtr(new CDataFileObject(static_cast<const char*>(nullptr)))->Load());
}

TEST_F(FileObjectTest, EmptyFilesLoadAsNothing)
{
    WriteFile(m_folder / "empty.xml", "");
    const CFileObjectPtr objects[] = {new CDataFileObject("empty.xml"), new CImageFileObject("empty.xml"),
                                      new CDocumentFileObject("empty.xml")};
    // All three kinds refuse an empty file and stay unloaded.
    for (const CFileObjectPtr& object : objects)
    {
        EXPECT_FALSE(object->Load());
        EXPECT_FALSE(object->IsLoaded());
    }
}

TEST_F(FileObjectTest, ImagesAndDocumentsAreProcessed)
{
    WriteFile(m_folder / "pixel.png", TestPng::Encode(1, 1, 6, {1, 2, 3, 4}));
    CImageFileObjectPtr image(new CImageFileObject("pixel.png"));
    ASSERT_TRUE(image->Load());
    ASSERT_TRUE(image->GetImage());
    // The encoded image holds the four bytes 1 to 4; the byte at index 3 must come through
    // decoding as 4.
    EXPECT_EQ(image->GetImage()->GetData()->GetData()[3], 4);
    image->Unload();
    EXPECT_FALSE(image->GetImage());

    WriteFile(m_folder / "not-an-image.png", "text");
    EXPECT_FALSE(CImageFileObjectPtr(new CImageFileObject("not-an-image.png"))->Load());
    WriteFile(m_folder / "broken.xml", "<a><b></a>");
    CDocumentFileObjectPtr broken(new CDocumentFileObject("broken.xml"));
    EXPECT_FALSE(broken->Load());
    // A parse error fails Load but keeps the document, with its error, for inspection.
    ASSERT_TRUE(broken->GetDocument());
    EXPECT_TRUE(broken->GetDocument()->document.Error());
    // MergeIncludes refuses a document that failed to parse.
    EXPECT_FALSE(broken->MergeIncludes());
}

TEST_F(FileObjectTest, IncludeNamesAreTakenInTheirOrderOfPreference)
{
    // An empty filename attribute drops the include outright, so its param is never consulted. A
    // "filename" param is matched ignoring case and trimmed, text is trimmed, and whitespace-only
    // text gives no include. The include inside <keep> is not at root level.
    WriteFile(m_folder / "doc.xml", R"(<root>
        <include filename="" ><param name="filename" value="ignored.xml"/></include>
        <include><param name="FileName" value=" by-param.xml "/></include>
        <include>  by-text.xml
        </include>
        <include>   </include>
        <keep><include filename="deeper.xml"/></keep>
    </root>)");
    CDocumentFileObjectPtr object(new CDocumentFileObject("doc.xml"));
    ASSERT_TRUE(object->Load());
    const auto& pending = object->GetPendingIncludes();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->GetName(), "by-param.xml");
    EXPECT_EQ(pending[1]->GetName(), "by-text.xml");
    // Pending includes are not loaded until MergeIncludes.
    EXPECT_FALSE(pending[0]->IsLoaded());
    // Only the root's own children are looked at; the nested one stays.
    EXPECT_EQ(Children(*object), "keep");
    EXPECT_TRUE(object->GetDocument()->document.RootElement()->FirstChildElement("keep")->FirstChildElement("include"));
}

TEST_F(FileObjectTest, IncludesMergeInOrderAndNestedFirst)
{
    WriteFile(m_folder / "main.xml",
              R"(<root><include filename="a.xml"/><c1/><include filename="b.xml"/><c2/></root>)");
    WriteFile(m_folder / "a.xml", R"(<any><a1/><a2/></any>)");
    WriteFile(m_folder / "b.xml", R"(<any><include filename="nested.xml"/><b1/><!--note--></any>)");
    WriteFile(m_folder / "nested.xml", R"(<any><n1/></any>)");
    CDocumentFileObjectPtr object = LoadMerged("main.xml");
    // All included children come before the root's own c1 and c2. b.xml's nested include is merged
    // ahead of b's own children, and b's comment is kept.
    EXPECT_EQ(Children(*object), "a1 a2 n1 b1 note c1 c2");
    EXPECT_TRUE(object->GetPendingIncludes().empty());
}

TEST_F(FileObjectTest, BrokenIncludesAreSkipped)
{
    WriteFile(m_folder / "main.xml", R"(<root><include filename="missing.xml"/><include filename="empty.xml"/>)"
                                     R"(<include filename="a.xml"/><own/></root>)");
    WriteFile(m_folder / "empty.xml", "<!-- no element -->");
    WriteFile(m_folder / "a.xml", R"(<any><a1/></any>)");
    CDocumentFileObjectPtr object = LoadMerged("main.xml");
    // A missing include and one with no root element add nothing; the rest still merge.
    EXPECT_EQ(Children(*object), "a1 own");
}

TEST_F(FileObjectTest, IncludeCyclesStopWithALogLine)
{
    TestSupport::LogCapture log;
    WriteFile(m_folder / "self.xml", R"(<root><include filename="SELF.xml"/><own/></root>)");
    CDocumentFileObjectPtr self = LoadMerged("self.xml");
    // "SELF.xml" is caught as self.xml although its case differs.
    EXPECT_EQ(Children(*self), "own");
    EXPECT_TRUE(log.Contains("Include of \"SELF.xml\" skipped: it includes itself"));

    WriteFile(m_folder / "one.xml", R"(<root><include filename="two.xml"/><o/></root>)");
    WriteFile(m_folder / "two.xml", R"(<root><include filename="one.xml"/><t/></root>)");
    CDocumentFileObjectPtr one = LoadMerged("one.xml");
    // one includes two, whose include of one is skipped, so two's t comes first and then one's own
    // o.
    EXPECT_EQ(Children(*one), "t o");
    EXPECT_TRUE(log.Contains("Include of \"one.xml\" skipped: it includes itself"));
}

TEST_F(FileObjectTest, IncludesThatMultiplyStopAtTheirLimit)
{
    // Every level includes the next one twice: 2^20 documents without a bound.
    TestSupport::LogCapture log;
    for (int level = 0; level < 20; ++level)
    {
        const std::string next = "level" + std::to_string(level + 1) + ".xml";
        WriteFile(m_folder / ("level" + std::to_string(level) + ".xml"),
                  "<r><include filename=\"" + next + "\"/><include filename=\"" + next + "\"/></r>");
    }
    WriteFile(m_folder / "level20.xml", "<r><leaf/></r>");
    // Twenty levels, each including the next twice: 2^20 documents without a bound.
    CDocumentFileObjectPtr object = LoadMerged("level0.xml");
    size_t leaves = 0;
    for (const TiXmlElement* leaf = object->GetDocument()->document.RootElement()->FirstChildElement("leaf"); leaf;
         leaf = leaf->NextSiblingElement("leaf"))
        ++leaves;
    EXPECT_GT(leaves, 0u);
    EXPECT_LE(leaves, 1024u);
    const auto lines = log.Texts("io.xml");
    ASSERT_EQ(lines.size(), 1u);
    // Merging stops after 1024 documents and logs the cut exactly once.
    EXPECT_NE(lines[0].find("skipped: more than 1024 documents included"), std::string::npos) << lines[0];
}

} // namespace
