/*
 * Drives raw files (type 0), documents (type 1) and libraries (type 2) through the fixture's
 * create, acquire, pump and release calls, and checks what each instance holds at each status.
 * Each test first writes its files into the fixture's folder. It then either loads them during
 * Acquire or leaves the request to the loader and pumps frames until the status settles. Release
 * always goes through the handler for the entity's id, and the tests check that it takes away the
 * buffer or tree that the getters return.
 */
#include "FileResourceFixture.h"

#include "resources/CFileObject.h"
#include "resources/FileHeader.h"
#include "resources/FileInstance.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

using namespace Resources;
using TestSupport::WriteFile;

namespace
{

class FileResourcesTest : public FileResourceFixture
{
  protected:
    // The cast is on a reference, so an instance part of another type throws std::bad_cast and
    // fails the test loudly instead of handing back a null pointer; the instance part itself must
    // exist.
    template <class T> static T& InstanceOf(const EntityPtr& entity)
    {
        return dynamic_cast<T&>(*entity->InstancePart());
    }
    static std::string Bytes(const EntityPtr& entity)
    {
        const uint8_t* bytes = GetFileBuffer(entity->InstancePart().get());
        return bytes
                   ? std::string(reinterpret_cast<const char*>(bytes), GetFileBufferSize(entity->InstancePart().get()))
                   : std::string("<none>");
    }
};

TEST_F(FileResourcesTest, RawFileKeepsItsBytesAfterDeploymentWhetherLoadedAtOnceOrOnTheLoader)
{
    // Five bytes with a zero in the middle; giving the length explicitly keeps the two bytes after
    // the zero.
    WriteFile(m_folder / "data/blob.bin", std::string("ab\0cd", 5));
    // Both load paths run on fresh entities with distinct names: the true pass loads during
    // Acquire, and the false pass only queues the request.
    for (bool immediate : {true, false})
    {
        SCOPED_TRACE(immediate);
        EntityPtr raw = MakeFile(0, immediate ? "blob-now" : "blob-later", "data/blob.bin", immediate);
        ASSERT_TRUE(Acquire(raw->Id()));
        if (!immediate)
        {
            // Deferred load: Acquire returns before any bytes are read, so the status stays
            // Requested until the loader runs in later frames.
            EXPECT_EQ(Status::Requested, GetStatus(raw));
            ASSERT_TRUE(PumpUntil([&] { return GetStatus(raw) == Status::Ready; }));
        }
        EXPECT_EQ(Status::Ready, GetStatus(raw));
        EXPECT_TRUE(raw->InstancePart()->IsReady());
        // Unlike a document, a raw instance keeps its buffer past deployment, because the buffer
        // is what callers read.
        EXPECT_EQ(std::string("ab\0cd", 5), Bytes(raw)) << "kept after deployment";

        // Once released, the buffer is gone and IsReady turns false.
        ASSERT_TRUE(GetHandler(raw->Id())->Release(raw));
        EXPECT_EQ("<none>", Bytes(raw));
        EXPECT_FALSE(raw->InstancePart()->IsReady());
    }
}

TEST_F(FileResourcesTest, DocumentDropsItsFileAfterDeploymentButKeepsTheDocument)
{
    // The include names a file next to doc.xml, and the children of its root are merged into
    // doc.xml's root.
    WriteFile(m_folder / "doc.xml", "<root><include filename=\"part.xml\"/><own/></root>");
    WriteFile(m_folder / "part.xml", "<part><merged/></part>");
    for (bool immediate : {true, false})
    {
        SCOPED_TRACE(immediate);
        EntityPtr document = MakeFile(1, immediate ? "doc-now" : "doc-later", "doc.xml", immediate);
        ASSERT_TRUE(Acquire(document->Id()));
        ASSERT_TRUE(PumpUntil([&] { return GetStatus(document) == Status::Ready; }));

        auto& instance = InstanceOf<DocumentInstance>(document);
        EXPECT_EQ(nullptr, instance.file) << "the source is not kept";
        const TiXmlElement* root = GetDocumentRootOf(&instance);
        ASSERT_NE(nullptr, root);
        ASSERT_NE(nullptr, root->FirstChildElement());
        EXPECT_STREQ("merged", root->FirstChildElement()->Value()) << "includes come before the root's own children";
        EXPECT_TRUE(instance.IsReady());
    }
}

TEST_F(FileResourcesTest, TypedGettersAnswerOnlyForTheirTypeWhenReady)
{
    WriteFile(m_folder / "doc.xml", "<!-- first --><root><child/></root>");
    WriteFile(m_folder / "blob.bin", "bytes");
    EntityPtr document = MakeFile(1, "layout", "doc.xml");
    EntityPtr raw = MakeFile(0, "blob", "blob.bin");
    // A library entity made without a file, used only by the header getters below.
    EntityPtr library = Create(2);
    // Both getters answer null before loading, and the by-name one also before the entity is
    // published.
    EXPECT_EQ(nullptr, GetDocumentRoot(document)) << "not loaded yet";
    EXPECT_EQ(nullptr, GetDocumentRootByName(ResourceName("layout")));
    // Publishing makes the entities reachable by name, which GetDocumentRootByName needs.
    ASSERT_TRUE(PublishEntity(document) && PublishEntity(raw));
    ASSERT_TRUE(Acquire(document->Id()));
    ASSERT_TRUE(Acquire(raw->Id()));
    ASSERT_TRUE(PumpUntil([&] { return GetStatus(document) == Status::Ready && GetStatus(raw) == Status::Ready; }));

    TiXmlElement* root = GetDocumentRoot(document);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("root", root->Value()) << "the first element, after the comment";
    // Name lookup ignores case: "LAYOUT" finds the entity made as "layout".
    EXPECT_EQ(root, GetDocumentRootByName(ResourceName("LAYOUT")));
    EXPECT_TRUE(CastDocumentInstance(document->InstancePart()));
    EXPECT_EQ(nullptr, GetDocumentRoot(raw));
    EXPECT_EQ(nullptr, GetDocumentRootByName(ResourceName("blob"))) << "another type";
    EXPECT_EQ(nullptr, GetDocumentRootByName(ResourceName("missing")));
    EXPECT_EQ(nullptr, GetDocumentRoot(nullptr));
    EXPECT_FALSE(CastDocumentInstance(raw->InstancePart()));
    EXPECT_FALSE(CastDocumentInstance(nullptr));

    // Each header getter checks the header's type, so a raw header is not handed out for a
    // document, nor a library header for a raw file.
    EXPECT_TRUE(GetRawHeader(raw));
    EXPECT_FALSE(GetRawHeader(document));
    EXPECT_TRUE(GetLibraryHeader(library));
    EXPECT_FALSE(GetLibraryHeader(raw));
    library->SetHeader(nullptr);
    EXPECT_TRUE(GetLibraryHeader(library)) << "made through the handler when missing";
    EXPECT_FALSE(GetRawHeader(nullptr));

    // Releasing the document clears the tree that both getters return.
    ASSERT_TRUE(GetHandler(document->Id())->Release(document));
    EXPECT_EQ(nullptr, GetDocumentRoot(document)) << "released";
    EXPECT_EQ(nullptr, GetDocumentRootByName(ResourceName("layout")));
}

TEST_F(FileResourcesTest, MissingOrBrokenFilesFail)
{
    // Well-formed except for an unclosed element, so parsing fails.
    WriteFile(m_folder / "broken.xml", "<root><unclosed></root>");
    struct Case
    {
        int type;
        const char* file;
        bool immediate;
    };
    // Only one broken-file case, and it is deferred; the immediate cases use absent files.
    const Case cases[] = {{1, "absent.xml", false},
                          {1, "absent.xml", true},
                          {1, "broken.xml", false},
                          {0, "absent.bin", false},
                          {0, "absent.bin", true}};
    // Gives each case its own name, so no case collides with an entity made by an earlier case.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + (c.immediate ? " now" : " later"));
        EntityPtr entity = MakeFile(c.type, ("failing" + std::to_string(n++)).c_str(), c.file, c.immediate);
        // The return value is ignored because every case is judged by the status the load ends in,
        // not by the call.
        Acquire(entity->Id());
        ASSERT_TRUE(PumpUntil([&] { return GetStatus(entity) == Status::Invalid; }));
        // A failed load sets the Failed flag as well as the Invalid status, and leaves neither a
        // tree nor a buffer behind.
        EXPECT_TRUE(entity->Has(EntityFlags::Failed));
        EXPECT_EQ(nullptr, GetDocumentRootOf(entity->InstancePart().get()));
        EXPECT_EQ(nullptr, GetFileBuffer(entity->InstancePart().get()));
    }

    EntityPtr unnamed = MakeFile(1, "no-file", "");
    EXPECT_FALSE(Acquire(unnamed->Id())) << "an empty file name fails the check";
    // The check runs inside Acquire, so the status is Invalid straight after the call, with no
    // pumping.
    EXPECT_EQ(Status::Invalid, GetStatus(unnamed));
}

TEST_F(FileResourcesTest, ImmediateLoadOvertakesAPendingRequest)
{
    WriteFile(m_folder / "race.bin", "first");
    EntityPtr raw = MakeFile(0, "race", "race.bin");
    ASSERT_TRUE(Acquire(raw->Id()));
    // Acquire queues a deferred load and keeps the file object that the request will fill;
    // AcquireImmediate then loads through a different object without waiting.
    const CDataFileObjectPtr pending = InstanceOf<RawInstance>(raw).file;
    ASSERT_TRUE(GetHandler(raw->Id())->AcquireImmediate(raw));
    EXPECT_NE(pending, InstanceOf<RawInstance>(raw).file) << "a new file object";
    EXPECT_EQ(Status::Ready, GetStatus(raw));
    // The queued request runs to completion and five more frames follow; the entity must stay
    // Ready with the same bytes, so the older request does not disturb the newer load.
    ASSERT_TRUE(PumpUntil([] { return !Resources::Loader::Instance()->IsBusy(); }));
    for (int frame = 0; frame < 5; ++frame)
        Resources::Loader::Instance()->Update();
    EXPECT_EQ(Status::Ready, GetStatus(raw));
    EXPECT_EQ("first", Bytes(raw));
}

TEST_F(FileResourcesTest, FileNameIsReadFromTheFilenameParam)
{
    TiXmlDocument document;
    // Three resources: a mixed-case "FileName" key, no params at all, and a lowercase key with an
    // empty value.
    document.Parse("<r><resource><param name=\"FileName\" value=\"a/b.bin\"/></resource><resource/>"
                   "<resource><param name=\"filename\" value=\"\"/></resource></r>");
    const TiXmlElement* first = document.RootElement()->FirstChildElement();
    HeaderPtr header(new RawHeader());
    // The key is matched without regard to case.
    ASSERT_TRUE(ReadFileHeader(header, first));
    EXPECT_EQ("a/b.bin", dynamic_cast<FileHeader&>(*header).fileName);
    EXPECT_FALSE(ReadFileHeader(header, first->NextSiblingElement())) << "no key clears the name";
    EXPECT_EQ("", dynamic_cast<FileHeader&>(*header).fileName);
    ASSERT_TRUE(ReadFileHeader(header, first));
    // An empty value fails just as a missing key does.
    EXPECT_FALSE(ReadFileHeader(header, first->NextSiblingElement()->NextSiblingElement()));
    EXPECT_FALSE(ReadFileHeader(header, nullptr));
    // CheckFileHeader rejects the header left behind by the last failed read.
    EXPECT_FALSE(CheckFileHeader(header));
}

} // namespace
