/*
 * Tests libraries: XML files listing resource entries, which the library manager loads through a
 * loader and registers as members. LoadLibrary registers a library, hands its loader to the
 * manager and pumps frames until the Results listener hears of a load or a failure. MemberId then
 * looks members up by type and name, which works only once the library is published. Entries are
 * read by ReadLibraryEntry, where attributes win over params and inheritance reaches only earlier
 * entries. Releasing a library through its handler deletes its members, including those of nested
 * libraries.
 */
#include "FileResourceFixture.h"

#include "resources/FileInstance.h"
#include "resources/ResourceAccess.h"
#include "resources/ZipWriter.h"

#include <tinyxml.h>

#include <string>
#include <vector>

using namespace Resources;
using LibraryLoader = Resources::Library::Loader;
using Resources::Library::LoaderPtr;
using Resources::Library::Manager;
using TestSupport::WriteFile;

namespace
{

// Records ids in the order the manager reports them; a test resets it by assigning a fresh Results
// between passes.
struct Results : Library::ManagerListener
{
    void OnLibraryLoaded(int id) override
    {
        loaded.push_back(static_cast<ResourceId>(id));
    }
    void OnLibraryFailed(int id) override
    {
        failed.push_back(static_cast<ResourceId>(id));
    }
    std::vector<ResourceId> loaded;
    std::vector<ResourceId> failed;
};

// Builds one entry element: type and name as attributes, any extra attributes verbatim, and the
// file as a filename param.
std::string Entry(const char* type, const char* name, const char* file, const char* extra = "")
{
    return std::string("<resource type=\"") + type + "\" name=\"" + name + "\" " + extra +
           "><param name=\"filename\" value=\"" + file + "\"/></resource>";
}

ResourceName Named(const char* text)
{
    ResourceName name;
    MakeName(text, name);
    return name;
}

class LibraryTest : public FileResourceFixture
{
  protected:
    void SetUp() override
    {
        FileResourceFixture::SetUp();
        Manager::Instance()->AddListener(&m_results);
    }

    /// Registers the library, hands a loader for it to the manager and runs frames until it is reported.
    ResourceId LoadLibrary(const char* path, uint32_t flags)
    {
        const ResourceId id = RegisterLibrary(path, flags);
        EXPECT_NE(kNoResource, id);
        Manager::Instance()->AddLoader(LoaderPtr(new LibraryLoader(id)));
        // Stops at the first report, whether a load or a failure; the caller checks which one it
        // was.
        EXPECT_TRUE(PumpUntil([&] { return m_results.loaded.size() + m_results.failed.size() > 0; }));
        return id;
    }

    static ResourceId MemberId(int type, const char* name)
    {
        EntityPtr entity = FindByName(type, Named(name));
        // kNoResource when no published entity has that type and name.
        return entity ? entity->Id() : kNoResource;
    }

    Results m_results;
};

TEST_F(LibraryTest, LibraryInAPasswordProtectedPackLoadsWithItsMembersAndNestedLibraries)
{
    FileSystem::ZipWriter pack;
    FileSystem::ZipWriter::EntryOptions secret;
    secret.password = "Qz8!pR3m";
    // The library lists a raw file, a document, a string table and a nested library; the <other>
    // element carries a resource type but is skipped, while inner.xml's root tag <any> still
    // works.
    pack.AddFile("lib.xml",
                 "<library>" + Entry("resource", "readme", "readme.txt") + Entry("document", "config", "config.xml") +
                     Entry("stringtable", "ui-strings", "strings.txt") + Entry("library", "inner", "inner.xml") +
                     "<other type=\"resource\" name=\"ignored\"/></library>",
                 secret);
    pack.AddFile("inner.xml", "<any>" + Entry("resource", "inner-data", "inner.txt") + "</any>", secret);
    pack.AddFile("readme.txt", "read me", secret);
    pack.AddFile("config.xml", "<config><window width=\"800\"/></config>", secret);
    pack.AddFile("strings.txt", "[STRINGS]\nOK = \"Fine\"\n", secret);
    pack.AddFile("inner.txt", "deep", secret);
    ASSERT_TRUE(pack.Save(m_folder / "game.pak"));
    // The pack is mounted with the same password its entries were written with.
    ASSERT_TRUE(DataSource::Instance()->MountPack((m_folder / "game.pak").c_str(), secret.password.c_str()));

    const ResourceId library = LoadLibrary("lib.xml", kRegisterAlwaysNew);
    ASSERT_EQ(std::vector<ResourceId>{library}, m_results.loaded);
    // The loader logs four stages in this order, each naming the library's file.
    EXPECT_EQ((std::vector<std::string>{"Library ready (\"lib.xml\")", "Library members acquired (\"lib.xml\")",
                                        "Library members deployed (\"lib.xml\")", "Library loaded (\"lib.xml\")"}),
              m_log.Texts("loader"));
    // The finished loader has already left the manager's list after the run.
    EXPECT_TRUE(Manager::Instance()->Loaders().empty()) << "a finished loader is dropped";

    EXPECT_EQ(kNoResource, MemberId(0, "readme")) << "members are found only once published";
    ASSERT_TRUE(Publish(library));
    EXPECT_EQ(library, RegisterLibrary("lib.xml", 0)) << "the published library is reused";
    EXPECT_EQ(kNoResource, MemberId(0, "ignored"));

    const ResourceId readme = MemberId(0, "readme");
    EXPECT_EQ("read me", std::string(reinterpret_cast<const char*>(GetFileBuffer(GetInstanceRefById(readme).get()))));
    const TiXmlElement* config = GetDocumentRootOf(GetInstanceRefById(MemberId(1, "config")).get());
    ASSERT_NE(nullptr, config);
    EXPECT_STREQ("config", config->Value());
    ASSERT_NE(nullptr, GetStringTable(Named("ui-strings")));
    // Key lookup in the string table ignores case: "ok" finds the key OK.
    EXPECT_STREQ("Fine", FindStringInTable(GetStringTable(Named("ui-strings")), "ok"));
    hgeResourceManager facade;
    // GetStringTableF formats the name first, and "UI-strings" finds "ui-strings".
    EXPECT_EQ(GetStringTable(Named("ui-strings")), GetStringTableF(facade, "%s-%s", "UI", "strings"));
    // An empty formatted name and a name with no table both give null.
    EXPECT_EQ(nullptr, GetStringTableF(facade, "%s", ""));
    EXPECT_EQ(nullptr, GetStringTableF(facade, "ui-strings-%d", 2));
    const ResourceId innerData = MemberId(0, "inner-data");
    ASSERT_NE(kNoResource, innerData) << "nested libraries are published with their library";
    // A member of a nested library belongs to that library, not to the outer one.
    EXPECT_EQ(MemberId(2, "inner"), Find(innerData)->Library());
    EXPECT_EQ(Status::Ready, StatusOf(innerData));

    // Releasing the library deletes its members, nested ones included.
    EntityPtr entity = Find(library);
    ASSERT_TRUE(GetHandler(library)->Release(entity));
    EXPECT_EQ(nullptr, Find(readme));
    EXPECT_EQ(nullptr, Find(innerData));
    EXPECT_EQ(kNoResource, MemberId(1, "config"));
    // The string table is gone with its library as well.
    EXPECT_EQ(nullptr, GetStringTable(Named("ui-strings")));
}

TEST_F(LibraryTest, EntriesDuplicatesInheritanceAndTheTwoFormsOfKeys)
{
    // Entries are read straight into a bare library entity, with no file and no loader.
    EntityPtr library = Create(2);
    ASSERT_NE(nullptr, library);
    TiXmlDocument document;
    document.Parse(("<lib>" + Entry("resource", "first", "one.bin") + Entry("resource", "FIRST", "two.bin") +
                    Entry("document", "first", "one.xml") +
                    "<resource name=\"by-param\" type=\"resource\" immediate=\"false\" auto-acquire=\"0\">"
                    "<param name=\"type\" value=\"document\"/><param name=\"immediate\" value=\"true\"/>"
                    "<param name=\"auto-acquire\" value=\"true\"/><param name=\"Auto-Deploy\" value=\"false\"/>"
                    "<param name=\"filename\" value=\"p.bin\"/></resource>"
                    "<resource name=\"param-type\"><param name=\"type\" value=\"document\"/>"
                    "<param name=\"filename\" value=\"q.xml\"/></resource>" +
                    Entry("resource", "heir", "h.bin", "inherit=\"by-param\"") +
                    "<resource type=\"resource\" name=\"heir-without-file\" inherit=\"by-param\"/>" +
                    Entry("resource", "early", "e.bin", "inherit=\"late\"") +
                    Entry("resource", "late", "l.bin", "auto-deploy=\"false\" immediate=\"yes\"") +
                    "<resource name=\"typeless\"/><resource type=\"bogus\" name=\"odd\"/>"
                    "<resource type=\"resource\"><param name=\"filename\" value=\"anon.bin\"/></resource></lib>")
                       .c_str());
    ASSERT_FALSE(document.Error());
    std::vector<ResourceId> ids;
    // Every child element is read whatever its tag; failures come back as kNoResource and stay in
    // ids, so indices match the elements.
    for (const TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        ids.push_back(ReadLibraryEntry(e, library->Id()));
    ASSERT_EQ(12u, ids.size());

    EXPECT_EQ(ids[0], ids[1]) << "the first entry of a type and name wins";
    EXPECT_EQ("one.bin", dynamic_cast<FileHeader&>(*Find(ids[0])->HeaderPart()).fileName);
    EXPECT_NE(kNoResource, ids[2]);
    EXPECT_EQ(1, TypeOf(ids[2])) << "the same name with another type is another resource";

    EXPECT_EQ(0, TypeOf(ids[3])) << "the type attribute wins over the param";
    EXPECT_EQ(0u, GetHeaderFlags(ids[3])) << "attributes win; params fill the rest";
    EXPECT_EQ(1, TypeOf(ids[4])) << "the type may be a param";
    EXPECT_EQ(kRegisterAutoDeploy, GetHeaderFlags(ids[4]));

    EXPECT_EQ(0u, GetHeaderFlags(ids[5])) << "flags inherited from an earlier entry";
    EXPECT_EQ("h.bin", dynamic_cast<FileHeader&>(*Find(ids[5])->HeaderPart()).fileName);
    EXPECT_EQ(kNoResource, ids[6]) << "an inheriting entry must name its file";
    EXPECT_EQ(kRegisterAutoDeploy, GetHeaderFlags(ids[7])) << "a later entry cannot be inherited from";
    EXPECT_EQ(kRegisterImmediate, GetHeaderFlags(ids[8]));

    // A missing type and an unknown type both return kNoResource; the nameless entry is still
    // registered, under an empty name.
    EXPECT_EQ(kNoResource, ids[9]);
    EXPECT_EQ(kNoResource, ids[10]);
    EXPECT_NE(kNoResource, ids[11]) << "a nameless entry is still read";

    auto* members = dynamic_cast<LibraryInstance*>(library->InstancePart().get());
    ASSERT_NE(nullptr, members);
    // Nine members: twelve entries minus the duplicate and the two without a usable type; the heir
    // without a file stays a member although its id came back as kNoResource.
    EXPECT_EQ(9u, members->Members().size()) << "a header that failed to read leaves its member behind";
    for (ResourceId member : members->Members())
        EXPECT_EQ(library->Id(), Find(member)->Library());

    // The duplicate "FIRST" gets no line of its own, while the nameless entry logs both its
    // missing name and its read.
    const std::vector<std::string> expected = {
        "Read resource: \"first\" (resource)",
        "Read resource: \"first\" (document)",
        "Read resource: \"by-param\" (resource)",
        "Read resource: \"param-type\" (document)",
        "Read resource: \"heir\" (resource)",
        "Failed to read resource header: \"heir-without-file\" (resource)",
        "Read resource: \"early\" (resource)",
        "Read resource: \"late\" (resource)",
        "Missing resource type",
        "Missing resource handler: \"bogus\"",
        "Resource name not specified",
        "Read resource: \"\" (resource)",
    };
    EXPECT_EQ(expected, m_log.Texts("core.resources.library"));
}

TEST_F(LibraryTest, BrokenAndSelfNestingLibrariesFailAloneAndTheOuterLibraryStillLoads)
{
    // outer.xml lists a missing library, itself, a middle library that points back at outer with
    // other case and a ./ prefix, and a plain data file.
    WriteFile(m_folder / "outer.xml",
              "<lib>" + Entry("library", "missing", "nowhere.xml") +
                  Entry("library", "self", "outer.xml", "immediate=\"true\" auto-acquire=\"true\"") +
                  Entry("library", "middle", "middle.xml") + Entry("resource", "data", "data.txt") + "</lib>");
    WriteFile(m_folder / "middle.xml", "<lib>" + Entry("library", "back", "./Outer.xml") +
                                           Entry("resource", "middle-data", "data.txt") + "</lib>");
    WriteFile(m_folder / "data.txt", "d");

    // Each pass clears the listener and the log, and ends by releasing and destroying the outer
    // library so the next pass starts afresh.
    for (uint32_t flags : {kRegisterAlwaysNew, 15u})
    {
        SCOPED_TRACE(flags);
        m_results = Results();
        m_log.Clear();
        const ResourceId outer = LoadLibrary("outer.xml", flags);
        ASSERT_EQ(std::vector<ResourceId>{outer}, m_results.loaded);
        ASSERT_TRUE(Publish(outer));
        // Each missing or self-nesting library fails alone, while its siblings and the outer
        // library become Ready.
        EXPECT_EQ(Status::Invalid, StatusOf(MemberId(2, "missing")));
        EXPECT_EQ(Status::Invalid, StatusOf(MemberId(2, "self")));
        EXPECT_EQ(Status::Invalid, StatusOf(MemberId(2, "back")));
        EXPECT_EQ(Status::Ready, StatusOf(MemberId(2, "middle")));
        EXPECT_EQ(Status::Ready, StatusOf(MemberId(0, "middle-data")));
        EXPECT_EQ(Status::Ready, StatusOf(MemberId(0, "data")));
        std::vector<std::string> nests;
        // Only the nesting messages are kept: one for the direct self-entry and one for the path
        // that reaches outer.xml again through middle.
        for (const auto& entry : m_log.Entries())
            if (entry.text.rfind("Library nests itself", 0) == 0)
                nests.push_back(entry.text);
        EXPECT_EQ(
            (std::vector<std::string>{"Library nests itself: \"outer.xml\"", "Library nests itself: \"./Outer.xml\""}),
            nests);
        ASSERT_TRUE(GetHandler(outer)->Release(Find(outer)));
        Destroy(Find(outer));
    }
}

TEST_F(LibraryTest, LoaderStatesAndReports)
{
    WriteFile(m_folder / "empty.xml", "<lib><other/></lib>");
    WriteFile(m_folder / "file.bin", "x");

    // A library with no entries, registered with 15, is Ready at once.
    const ResourceId empty = RegisterLibrary("empty.xml", 15);
    ASSERT_EQ(Status::Ready, GetLibraryStatus(empty));
    LoaderPtr ready(new LibraryLoader(empty));
    EXPECT_EQ(LibraryLoader::Loaded, ready->GetState()) << "a ready library without members loads in one step";
    EXPECT_TRUE(AllLibraryMembersAcquired(empty));
    EXPECT_NE(empty, RegisterLibrary("empty.xml", 15)) << "an unpublished library is not reused";
    ASSERT_TRUE(Publish(empty));
    EXPECT_EQ(empty, RegisterLibrary("empty.xml", 0));
    EXPECT_NE(empty, RegisterLibrary("empty.xml", kRegisterAlwaysNew));
    m_log.Clear();

    // A loader made for kNoResource or for an entity that is not a library is Failed from
    // construction.
    LoaderPtr none(new LibraryLoader(kNoResource));
    EXPECT_EQ(LibraryLoader::Failed, none->GetState());

    EntityPtr raw = MakeFile(0, "not-a-library", "file.bin");
    LoaderPtr wrong(new LibraryLoader(raw->Id()));
    EXPECT_EQ(LibraryLoader::Failed, wrong->GetState());
    // Only the entity that is not a library is logged; the kNoResource loader logs nothing.
    EXPECT_EQ(std::vector<std::string>{"Failed to load library (\"not-a-library\")"}, m_log.Texts("loader"));
    EXPECT_EQ(Status::Invalid, GetLibraryStatus(raw->Id()));
    EXPECT_TRUE(AllLibraryMembersAcquired(raw->Id())) << "no library instance";

    // Loaders that are already finished are reported as they are added, and none of them is kept;
    // a null loader is ignored.
    Manager::Instance()->AddLoader(ready);
    Manager::Instance()->AddLoader(none);
    Manager::Instance()->AddLoader(wrong);
    Manager::Instance()->AddLoader(nullptr);
    EXPECT_EQ(std::vector<ResourceId>{empty}, m_results.loaded);
    EXPECT_EQ(std::vector<ResourceId>{raw->Id()}, m_results.failed) << "a loader without a library reports nothing";
    EXPECT_TRUE(Manager::Instance()->Loaders().empty());

    // A library that goes away while loading fails its loader.
    const ResourceId doomed = RegisterLibrary("empty.xml", kRegisterAlwaysNew);
    LoaderPtr loader(new LibraryLoader(doomed));
    // Unlike the library registered with 15, this one is not done yet, so its loader stays in the
    // manager's list.
    Manager::Instance()->AddLoader(loader);
    EXPECT_EQ(1u, Manager::Instance()->Loaders().size());
    // Destroying the entity before the next Update makes the loader fail and be reported.
    Destroy(Find(doomed));
    Manager::Instance()->Update();
    EXPECT_EQ(LibraryLoader::Failed, loader->GetState());
    EXPECT_EQ((std::vector<ResourceId>{raw->Id(), doomed}), m_results.failed);
}

// A listener that, when told, leaves the manager or brings another listener in, and notes who was told.
struct Reacting : Library::ManagerListener
{
    // Holds a reference to the shared list, which must outlive the listener.
    Reacting(std::string name, std::vector<std::string>& told) : m_name(std::move(name)), m_told(told)
    {
    }
    void OnLibraryLoaded(int) override
    {
        // The name is recorded before leaving or bringing in, so the list shows the order of the
        // notices.
        m_told.push_back(m_name);
        if (leave)
            Manager::Instance()->RemoveListener(this);
        if (bringIn)
            Manager::Instance()->AddListener(bringIn);
    }
    bool leave = false;
    Library::ManagerListener* bringIn = nullptr;

  private:
    std::string m_name;
    std::vector<std::string>& m_told;
};

TEST_F(LibraryTest, EveryListenerIsToldOnceWhenListenersLeaveAndJoinDuringANotice)
{
    WriteFile(m_folder / "empty.xml", "<lib/>");
    const ResourceId empty = RegisterLibrary("empty.xml", 15);
    std::vector<std::string> told;
    Reacting first("first", told), second("second", told), late("late", told);
    first.leave = true; // as the bootstrapper does once its libraries are settled
    second.bringIn = &late;
    // m_results is taken out so that only the three Reacting listeners are told.
    Manager::Instance()->RemoveListener(&m_results);
    Manager::Instance()->AddListener(&first);
    Manager::Instance()->AddListener(&second);

    // The library is already Ready, so AddLoader notifies at once: first leaves, second brings
    // late in, and late is told within the same notice.
    Manager::Instance()->AddLoader(LoaderPtr(new LibraryLoader(empty)));
    EXPECT_EQ((std::vector<std::string>{"first", "second", "late"}), told);
    EXPECT_FALSE(Manager::Instance()->HasListener(&first));
    // The listeners live on this stack frame and the manager holds pointers to them, so they are
    // removed before they go out of scope.
    Manager::Instance()->RemoveListener(&second);
    Manager::Instance()->RemoveListener(&late);
}

TEST_F(LibraryTest, RawFilesRegisteredForAnOwnerJoinItsLibrary)
{
    WriteFile(m_folder / "fonts/face.ttf", "glyphs");
    EntityPtr library = Create(2);
    TiXmlDocument document;
    // The owner is immediate and auto-acquired, and the raw file registered for it copies both.
    document.Parse(Entry("resource", "owner", "fonts/face.ttf", "immediate=\"1\" auto-acquire=\"1\"").c_str());
    const ResourceId owner = ReadLibraryEntry(document.RootElement(), library->Id());
    ASSERT_NE(kNoResource, owner);

    // Backslash separators resolve to the same file; the new raw file joins the owner's library
    // with the owner's flags.
    const ResourceId file = RegisterRawFileForOwner("fonts\\face.ttf", owner);
    ASSERT_NE(kNoResource, file);
    EXPECT_NE(owner, file);
    EXPECT_EQ(library->Id(), Find(file)->Library());
    EXPECT_EQ(GetHeaderFlags(owner), GetHeaderFlags(file));
    EXPECT_EQ(Status::Ready, StatusOf(file)) << "acquired at once, like its owner";
    // Asking again, with either separator, returns the first registration instead of a new one.
    EXPECT_EQ(file, RegisterRawFileForOwner("fonts\\face.ttf", owner));
    EXPECT_EQ(file, RegisterRawFileForOwner("fonts/face.ttf", owner)) << "found by its resolved name";
    // A file that does not exist, or an empty name, registers nothing.
    EXPECT_EQ(kNoResource, RegisterRawFileForOwner("fonts/none.ttf", owner));
    EXPECT_EQ(kNoResource, RegisterRawFileForOwner("", owner));
    EXPECT_EQ(kNoResource, RegisterLibrary("", 0));
}

} // namespace
