/*
 * Tests CLocationContext against the fixture's engine, in three areas. It records scene objects
 * added to the registry between BeginRecording and EndRecording and removes them on Unmount. It
 * keeps or releases libraries when a definition is mounted again with or without keeping. It
 * filters the library manager's load and fail reports by library id. Each test builds its own
 * context named "hall"; SetUp writes that location's files and mounts its folder, so the tests can
 * mount "hall.xml" by its bare name. MountAndLoad then runs frames until the context stops
 * loading.
 */
#include "LocationFixture.h"

using namespace LocationTest;

namespace
{

class LocationContextTest : public LocationFixture
{
  protected:
    // The base SetUp must run first: it recreates the data source and mounts the temporary folder
    // that WriteLocation writes into.
    void SetUp() override
    {
        LocationFixture::SetUp();
        WriteLocation("hall");
        ASSERT_TRUE(DataSource::Instance()->Mount("locations/hall"));
    }
    /// Mounts the hall's definition and runs frames until the library manager reported it.
    void MountAndLoad(CLocationContext& context, bool keep, const char* definition = "hall.xml")
    {
        ASSERT_TRUE(context.Mount(definition, keep));
        // FramesUntil gives up with a test failure after 5000 frames, so a library that is never
        // reported fails the test instead of hanging it.
        FramesUntil([&] { return !context.IsLoading(); });
    }
    // The registry takes the new marker. When `deletions` is given, the marker's destructor
    // increments it, which lets tests count how many recorded objects were actually deleted.
    static Marker* AddMarker(const char* name, int* deletions = nullptr)
    {
        auto* marker = new Marker(deletions);
        marker->SetName(Name(name));
        Registry().AddObject(marker);
        return marker;
    }
};

} // namespace

TEST_F(LocationContextTest, RecordedObjectsLeaveTheListAsTheyLeaveTheScene)
{
    CLocationContext context(Name("hall"));
    int deletions = 0;
    // "before" and "after" are added outside the recording window, so only first, second and third
    // are recorded, which gives the size of 3.
    AddMarker("before");
    context.BeginRecording();
    Marker* first = AddMarker("first", &deletions);
    Marker* second = AddMarker("second", &deletions);
    AddMarker("third", &deletions);
    context.EndRecording();
    AddMarker("after");
    EXPECT_EQ(context.GetRecordedObjects().size(), 3u);

    // Taken out by someone else: the context forgets it, and never hands its address to the registry again.
    Registry().RemoveObject(second);
    // Removing an object through the registry deletes it (the count goes to 1), and the context
    // drops it from its list; the remaining order stays first, third.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(context.GetRecordedObjects(), (std::vector<CSceneObject*>{first, Registry().FindByName(Name("third"))}));

    // Scripts add objects they made; once each.
    Marker* scripted = AddMarker("scripted", &deletions);
    EXPECT_TRUE(context.AddSceneObject(scripted));
    // Adding the same object twice still reports success, but it is listed once: first, third and
    // scripted make 3 again. A null object is refused.
    EXPECT_TRUE(context.AddSceneObject(scripted));
    EXPECT_FALSE(context.AddSceneObject(nullptr));
    EXPECT_EQ(context.GetRecordedObjects().size(), 3u);

    context.Unmount(false);
    // Four deletions: second earlier, then first, third and scripted on unmount. Only the
    // unrecorded markers stay, each with weight 0.
    EXPECT_EQ(deletions, 4);
    EXPECT_EQ(Scene(), (Log{"before=0", "after=0"}));
    EXPECT_TRUE(context.GetRecordedObjects().empty());
}

TEST_F(LocationContextTest, ObjectsReleasedWhileTheSceneUpdatesLeaveAfterTheUpdate)
{
    CLocationContext context(Name("hall"));
    context.BeginRecording();
    AddMarker("first");
    AddMarker("second");
    context.EndRecording();
    auto* releaser = new Marker();
    Registry().AddObject(releaser);
    // Unmounting from inside the registry's own update: the removals wait for its end.
    struct Releasing : Marker
    {
        CLocationContext* context = nullptr;
        // Unmount runs from inside Registry().Update. Clearing `context` makes the unmount happen
        // on the first update only.
        void OnUpdate(float) override
        {
            if (context)
                context->Unmount(false);
            context = nullptr;
        }
    };
    auto* inside = new Releasing();
    inside->context = &context;
    Registry().AddObject(inside);
    Registry().Update(0.1f);
    // The two "=0" entries are the unnamed releaser and inside markers. The recorded first and
    // second are gone once the update has finished.
    EXPECT_EQ(Scene(), (Log{"=0", "=0"}));
}

TEST_F(LocationContextTest, ASceneResetEmptiesTheRecordedList)
{
    CLocationContext context(Name("hall"));
    context.BeginRecording();
    AddMarker("first");
    context.EndRecording();
    // Creating a new scene context empties the recorded list, so "later", added afterwards, is
    // kept even by a forced unmount.
    CSceneManager::Instance()->CreateContext();
    EXPECT_TRUE(context.GetRecordedObjects().empty());
    AddMarker("later");
    context.Unmount(true);
    EXPECT_EQ(Scene(), (Log{"later=0"})) << "objects of the new scene were never the context's";
}

TEST_F(LocationContextTest, AKeptLibrarySurvivesOneUnforcedUnmountAndAReplacedOneGoesAtTheNext)
{
    CLocationContext context(Name("hall"));
    // Mounting without keeping, then mounting with keeping, moves the first library into the kept
    // list. The running scene can go on using it until the next unmount.
    MountAndLoad(context, false);
    ASSERT_TRUE(context.IsLoaded());
    const Resources::ResourceId first = context.GetLibrary();

    // A reload: the new library is kept, the one the running scene uses stays until the next unmount.
    MountAndLoad(context, true);
    const Resources::ResourceId second = context.GetLibrary();
    EXPECT_NE(second, first);
    EXPECT_EQ(context.GetKeptLibraries(), std::vector<Resources::ResourceId>{first});
    EXPECT_TRUE(Exists(first));

    context.BeginRecording();
    AddMarker("recorded");
    context.EndRecording();
    // The first unforced unmount removes the recorded object and the kept library. The newer
    // library stays current and loaded, and the context is no longer marked as keeping.
    context.Unmount(false);
    EXPECT_TRUE(Scene().empty());
    EXPECT_FALSE(Exists(first));
    EXPECT_TRUE(Exists(second));
    EXPECT_EQ(context.GetLibrary(), second);
    EXPECT_TRUE(context.IsLoaded());
    EXPECT_FALSE(context.IsKept());

    // The second unforced unmount finds nothing kept, so it releases the current library and
    // leaves kNoResource.
    context.Unmount(false);
    EXPECT_FALSE(Exists(second));
    EXPECT_EQ(context.GetLibrary(), Resources::kNoResource);
    EXPECT_FALSE(context.IsLoaded());

    // A forced unmount takes both at once.
    MountAndLoad(context, false);
    const Resources::ResourceId third = context.GetLibrary();
    MountAndLoad(context, true);
    const Resources::ResourceId fourth = context.GetLibrary();
    // A forced unmount releases both the kept third library and the current fourth one in one
    // call.
    context.Unmount(true);
    EXPECT_FALSE(Exists(third));
    EXPECT_FALSE(Exists(fourth));
    EXPECT_FALSE(context.IsKept());
}

TEST_F(LocationContextTest, ALibraryThatNeverLoadedIsNotKeptAndOneThatCannotBeRegisteredLoadsNothing)
{
    CLocationContext context(Name("hall"));
    // "missing.xml" still gets a library id, which is why Find returns an entity, but it never
    // reaches the loaded state.
    MountAndLoad(context, false, "missing.xml");
    EXPECT_FALSE(context.IsLoaded());
    const Resources::EntityPtr failed = Resources::Find(context.GetLibrary());
    ASSERT_NE(failed, nullptr);
    // A library that failed to load is not put on the kept list; it is marked deleted right away,
    // and the new mount loads normally.
    MountAndLoad(context, true);
    EXPECT_TRUE(context.GetKeptLibraries().empty());
    EXPECT_TRUE(failed->Has(Resources::EntityFlags::Deleted)) << "destroyed at once";
    EXPECT_TRUE(context.IsLoaded());

    // An empty definition is accepted, but it creates no library and leaves the context not
    // loading.
    ASSERT_TRUE(context.Mount("", false));
    EXPECT_FALSE(context.IsLoading()) << "nothing will ever report it";
    EXPECT_EQ(context.GetLibrary(), Resources::kNoResource);
}

TEST_F(LocationContextTest, TheLibraryManagersReportsConcernOnlyTheContextsOwnLibrary)
{
    CLocationContext context(Name("hall"));
    ASSERT_TRUE(context.Mount("hall.xml", false));
    ASSERT_TRUE(context.IsLoading());
    const int own = static_cast<int>(context.GetLibrary());
    // For example, with own = 5, reports for 6 and -1 name other libraries and leave the context
    // loading. Only the failure report for 5 ends the loading, and a later load report for 5 still
    // marks it loaded.
    context.OnLibraryLoaded(own + 1);
    context.OnLibraryFailed(-1);
    EXPECT_TRUE(context.IsLoading());
    context.OnLibraryFailed(own);
    EXPECT_FALSE(context.IsLoading());
    EXPECT_FALSE(context.IsLoaded());
    context.OnLibraryLoaded(own);
    EXPECT_TRUE(context.IsLoaded());
}
