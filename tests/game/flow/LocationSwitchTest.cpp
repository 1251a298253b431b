/*
 * Drives the location switch and loading controllers through the fixture. Each test posts
 * activate, deactivate or set-current events, advances frames, and checks the current location,
 * its scene, the fixture listener's log and the location events. LocationEventNotes records each
 * event of the location category as "25:" followed by its w0 value. SetUp writes and describes a
 * hall and a cellar, starts the notes and clears the listener's log, so each test begins with
 * nothing current. The tests cover the order of steps in a switch, requests that arrive
 * mid-switch, reloads, deactivation, failures while mounting, unmounting or registering, resets,
 * and the choice of start location.
 */
#include "LocationFixture.h"

#include "app/GameHooks.h"
#include "core/CSystemEventListener.h"
#include "core/Log.h"
#include "game/flow/GameEntryPoints.h"
#include "resources/MountPoint.h"

using namespace LocationTest;

namespace
{

// Notes the location events as they are dispatched ("25:3").
class LocationEventNotes : public CSystemEventListener
{
  public:
    LocationEventNotes() : CSystemEventListener(100)
    {
    }
    void OnSystemEvent(SystemEvent& event) override
    {
        // Events of any other category are ignored, so the notes hold only location events.
        if (event.type == kLocationEventCategory)
            events.push_back("25:" + std::to_string(event.w0));
    }
    // Hands back what was noted so far and leaves events empty, so each check sees only the events
    // since the previous Take.
    Log Take()
    {
        Log taken;
        taken.swap(events);
        return taken;
    }
    Log events;
};

class LocationSwitchTest : public LocationFixture
{
  protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        WriteLocation("hall");
        // The cellar gets one marker, c at 3.0, which the tests later see in its scene as "c=3".
        WriteLocation("cellar", LocationFiles{{{"c", 3.0f}}, "", "", true});
        Describe(Description("hall") + Description("cellar"));
        notes = std::make_unique<LocationEventNotes>();
        // Drops whatever the listener logged while the locations were written and described.
        listener.Take();
    }
    void TearDown() override
    {
        // The notes are destroyed first. Then the hook table is replaced with a default Table, so
        // hooks a test installs, such as the game entry points and the start override, do not
        // carry over to the next test.
        notes.reset();
        GameHooks::Install(GameHooks::Table());
        LocationFixture::TearDown();
    }
    static CLocationSwitchController& Switches()
    {
        return *CLocationSwitchController::Instance();
    }
    static CLocationLoadingController& Loading()
    {
        return *CLocationLoadingController::Instance();
    }
    // This only looks a location up: it returns nullptr for a location that was never asked for,
    // which RequestsDuringASwitchAreIgnored relies on.
    static CLocationPtr Location(const char* name)
    {
        return CLocationManager::Instance()->FindLocation(Name(name));
    }

    std::unique_ptr<LocationEventNotes> notes;
};

} // namespace

TEST_F(LocationSwitchTest, ASwitchLoadsTheTargetLeavesTheCurrentLocationAndEntersTheTarget)
{
    SwitchTo("hall");
    ASSERT_EQ(Current(), Location("hall"));
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    // 25:5 and 25:6 come from loading the target, as the loading test shows; a folder that fails
    // to mount gives 0, 3, 2, 4 without them.
    EXPECT_EQ(notes->Take(), (Log{"25:0", "25:3", "25:5", "25:6", "25:2", "25:4"}));
    listener.Take();

    PostActivateLocationEvent(Name("cellar"));
    // One frame handles the request and starts the switch; FinishSwitch then runs the remaining
    // frames.
    Frame();
    EXPECT_TRUE(Switches().IsSwitching());
    EXPECT_EQ(Switches().GetFromName(), Name("hall"));
    EXPECT_EQ(Switches().GetToName(), Name("cellar"));
    FinishSwitch();
    EXPECT_EQ(Current(), Location("cellar"));
    EXPECT_EQ(Scene(), (Log{"c=3"}));
    // The hall is left and saved before the reset, and the cellar is loaded and restored before it
    // counts as activated.
    EXPECT_EQ(listener.Take(),
              (Log{"deactivating hall", "leaving hall", "saving hall", "save-file hall", "deactivated hall", "reset",
                   "activating cellar", "load-file cellar", "restored cellar", "activated cellar", "done cellar"}));
    EXPECT_FALSE(Switches().IsSwitching());
    EXPECT_TRUE(Loading().GetLoaded().empty()) << "the end of the switch forgets its target";
    EXPECT_EQ(Switches().GetTarget(), nullptr);
}

TEST_F(LocationSwitchTest, RequestsDuringASwitchAreIgnored)
{
    PostActivateLocationEvent(Name("hall"));
    Frame();
    // Once a switch is under way, later activation and deactivation requests are dropped rather
    // than queued.
    ASSERT_TRUE(Switches().IsSwitching());
    PostActivateLocationEvent(Name("cellar"));
    PostDeactivateLocationEvent(Name());
    Frame();
    EXPECT_EQ(Switches().GetTarget(), Location("hall"));
    EXPECT_EQ(Location("cellar"), nullptr) << "never even asked for";
    FinishSwitch();
    EXPECT_EQ(Current(), Location("hall"));
}

TEST_F(LocationSwitchTest, ARequestFromTheLocationBeingEnteredWaitsForTheEndOfTheSwitch)
{
    // Up to the location-enter phase: the hall is current and takes clicks while its entry transition runs.
    PostActivateLocationEvent(Name("hall"));
    Frame();
    // Waits until the target has finished loading. The set-current event then makes the hall
    // current while the switch, and its entry phase, still runs.
    FramesUntil([&] { return !Switches().IsTargetLocationPending(); });
    PostSetCurrentLocationEvent(Switches().GetTarget());
    Frame();
    ASSERT_EQ(Current(), Location("hall"));
    ASSERT_TRUE(Switches().IsSwitching());

    // The first request is kept, a second one and a deactivation are not; the kept one runs after 25:4.
    PostActivateLocationEvent(Name("cellar"));
    PostActivateLocationEvent(Name("hall"));
    PostDeactivateLocationEvent(Name());
    Frame();
    EXPECT_EQ(Switches().GetTarget(), Location("hall"));
    EXPECT_EQ(Current(), Location("hall"));
    notes->Take();
    // Ending the switch emits 25:4. On the next frame the kept request starts a new switch from
    // the hall to the cellar.
    Switches().EndSwitch();
    Frame();
    EXPECT_EQ(notes->Take(), (Log{"25:4", "25:0", "25:3"}));
    ASSERT_TRUE(Switches().IsSwitching());
    EXPECT_EQ(Switches().GetFromName(), Name("hall"));
    EXPECT_EQ(Switches().GetToName(), Name("cellar"));
    FinishSwitch();
    EXPECT_EQ(Current(), Location("cellar"));
    EXPECT_FALSE(Switches().HasKeptRequest());

    // Leaving the game for the main menu resets the switch, and with it a kept request.
    PostActivateLocationEvent(Name("hall"));
    Frame();
    FramesUntil([&] { return !Switches().IsTargetLocationPending(); });
    PostSetCurrentLocationEvent(Switches().GetTarget());
    Frame();
    PostActivateLocationEvent(Name("cellar"));
    Frame();
    ASSERT_TRUE(Switches().HasKeptRequest());
    // Resetting drops the kept request, so after EndSwitch no further switch starts.
    ResetLocationSwitching();
    EXPECT_FALSE(Switches().HasKeptRequest());
    Switches().EndSwitch();
    Frame();
    EXPECT_FALSE(Switches().IsSwitching());
    EXPECT_EQ(Current(), Location("hall"));
}

TEST_F(LocationSwitchTest, AskingForTheCurrentLocationSavesItAndLoadsItAgainOnANewLibrary)
{
    const std::string file = m_folder / "profile/hall.xml";
    Write("profile/keep", "");
    listener.saveFiles = listener.loadFiles = {file};
    SwitchTo("hall");
    const CLocationPtr hall = Current();
    const Resources::ResourceId first = hall->GetContext().GetLibrary();
    // Changing b's weight shows that the reload saved the running state and loaded it back, which
    // the scene reports as "b=8".
    static_cast<Marker*>(Registry().FindByName(Name("b")))->weight = 8.0f;

    ReloadCurrentLocation();
    Frame();
    EXPECT_EQ(Switches().GetFromName(), Name("hall"));
    EXPECT_EQ(Switches().GetToName(), Name("hall"));
    FramesUntil([&] { return !Switches().IsTargetLocationPending(); });
    const Resources::ResourceId second = hall->GetContext().GetLibrary();
    // The reload loads a second library while the running scene keeps the first, which is marked
    // as kept.
    EXPECT_NE(second, first);
    EXPECT_TRUE(Exists(first)) << "the running scene still has its library";
    EXPECT_TRUE(hall->GetContext().IsKept());

    PostSetCurrentLocationEvent(hall);
    Frame();
    Switches().EndSwitch();
    Frame();
    EXPECT_EQ(Current(), hall);
    EXPECT_EQ(Scene(), (Log{"a=1", "b=8"})) << "saved and loaded again";
    EXPECT_EQ(Global("runs_hall"), 2);
    // The first library is freed once the new activation takes over, and the keep flag is cleared
    // after that one unmount.
    EXPECT_FALSE(Exists(first)) << "the old library went with the old activation";
    EXPECT_TRUE(Exists(second));
    EXPECT_EQ(hall->GetContext().GetLibrary(), second);
    EXPECT_FALSE(hall->GetContext().IsKept()) << "the keep lasts one unmount";

    SwitchTo("cellar");
    EXPECT_FALSE(Exists(second)) << "released when the location was left";
    // Leaving the location releases its library and leaves the context with kNoResource.
    EXPECT_EQ(hall->GetContext().GetLibrary(), Resources::kNoResource);
}

TEST_F(LocationSwitchTest, AnUndescribedTargetEndsTheSwitchWithNoLocation)
{
    SwitchTo("hall");
    listener.Take();
    PostActivateLocationEvent(Name("nowhere"));
    Frame();
    EXPECT_TRUE(Switches().IsSwitching());
    // An undescribed target gives no target and an empty to-name. The switch still leaves the
    // hall, and the log stops after "reset" with no activation.
    EXPECT_EQ(Switches().GetTarget(), nullptr);
    EXPECT_TRUE(Switches().GetToName().Empty());
    FinishSwitch();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Scene().empty());
    EXPECT_EQ(listener.Take(),
              (Log{"deactivating hall", "leaving hall", "saving hall", "save-file hall", "deactivated hall", "reset"}));
}

TEST_F(LocationSwitchTest, DeactivationRequestsLeaveOnlyTheCurrentLocation)
{
    SwitchTo("hall");
    struct Case
    {
        const char* name;
        bool left;
    };
    // Only the current location's name or an empty name leaves it; any other name, described or
    // not, changes nothing and logs nothing.
    const Case cases[] = {{"cellar", false}, {"nowhere", false}, {"hall", true}, {"", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A case that left the hall re-enters it so that the next case starts from the same state.
        if (!Current())
            SwitchTo("hall");
        listener.Take();
        PostDeactivateLocationEvent(Name(c.name));
        Frame();
        EXPECT_EQ(Current() == nullptr, c.left);
        EXPECT_EQ(Scene().empty(), c.left);
        EXPECT_EQ(listener.Take().empty(), !c.left);
    }
    PostDeactivateLocationEvent(Name());
    Frame();
    EXPECT_TRUE(listener.Take().empty()) << "nothing current, nothing to do";
}

TEST_F(LocationSwitchTest, ALocationIsQueuedOnceAndItsFolderMountedOnlyWhileItsLibraryLoads)
{
    const CLocationPtr hall = CLocationManager::Instance()->GetLocation(Name("hall"));
    Loading().RequestLoad(hall);
    Loading().RequestLoad(hall);
    // Two requests for the same location queue it once. Its folder is mounted only while its
    // library loads and is unmounted afterwards.
    EXPECT_EQ(Loading().GetPending().size(), 1u);
    EXPECT_FALSE(IsMounted("locations/hall"));
    Frame();
    EXPECT_EQ(Loading().GetLoading(), hall);
    Loading().RequestLoad(hall);
    EXPECT_TRUE(Loading().GetPending().empty()) << "not again while it loads";
    EXPECT_TRUE(IsMounted("locations/hall"));
    FramesUntil([&] { return !Loading().IsPending(hall); });
    EXPECT_FALSE(IsMounted("locations/hall"));
    EXPECT_TRUE(Loading().IsLoaded(hall));
    Loading().RequestLoad(hall);
    EXPECT_TRUE(Loading().GetPending().empty()) << "nor once it has loaded";
    Frame();
    // A single 25:5/25:6 pair shows that the repeated requests started no second load.
    EXPECT_EQ(notes->Take(), (Log{"25:5", "25:6"}));
}

TEST_F(LocationSwitchTest, AFolderThatCannotBeMountedOrUnmountedIsReportedAndTheSwitchGoesOn)
{
    // A folder that is not there: nothing loads, and the switch ends with no location.
    Describe(Description("ghost"));
    // The ghost is described, but its folder was never written, so the mount fails and nothing
    // loads.
    SwitchTo("ghost");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Logged("location.controller", LOG_ERROR), (Log{"Failed to mount location folder"}));
    EXPECT_EQ(notes->Take(), (Log{"25:0", "25:3", "25:2", "25:4"}));

    // A folder unmounted behind the controller's back: the unmount is reported, and 25:6 still comes.
    log.Clear();
    const CLocationPtr hall = CLocationManager::Instance()->GetLocation(Name("hall"));
    Loading().RequestLoad(hall);
    Frame();
    // Unmounts the hall's folder while it loads, so the controller's own unmount at the end of
    // loading fails and is logged.
    for (const auto& mount : DataSource::Instance()->MountPoints())
        if (mount->InnerPath().find("locations/hall") != std::string::npos)
            DataSource::Instance()->Unmount(mount);
    FramesUntil([&] { return !Loading().IsPending(hall); });
    EXPECT_EQ(Logged("location.controller", LOG_ERROR), (Log{"Failed to unmount location folder"}));
    // One more frame delivers 25:6 even though the unmount failed.
    Frame();
    EXPECT_EQ(notes->Take(), (Log{"25:5", "25:6"}));
}

TEST_F(LocationSwitchTest, ADefinitionThatCannotBeRegisteredDoesNotKeepTheControllerWaiting)
{
    Write("locations/attic/readme.txt", "");
    Describe("<location name=\"attic\"><param name=\"path\" value=\"locations/attic\"/>"
             "<param name=\"definition\" value=\"%%%\"/></location>");
    // The folder exists, but the definition cannot be registered. The switch still ends, with
    // nothing current and the folder unmounted.
    SwitchTo("attic");
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(IsMounted("locations/attic"));
    EXPECT_FALSE(Switches().IsSwitching());
}

TEST_F(LocationSwitchTest, ResettingTheSwitchingGivesUpWhatWasLoadedForIt)
{
    SwitchTo("hall");
    const CLocationPtr hall = Current();
    const Resources::ResourceId running = hall->GetContext().GetLibrary();

    // A reload given up halfway: the running scene gets its library back.
    ReloadCurrentLocation();
    Frame();
    FramesUntil([&] { return !Switches().IsTargetLocationPending(); });
    const Resources::ResourceId reloaded = hall->GetContext().GetLibrary();
    // Resetting halfway through a reload frees the library loaded for it and hands the running one
    // back to the hall's context.
    ResetLocationSwitching();
    EXPECT_FALSE(Switches().IsSwitching());
    EXPECT_FALSE(Exists(reloaded));
    EXPECT_EQ(hall->GetContext().GetLibrary(), running);
    EXPECT_TRUE(Exists(running));

    // A switch given up while its target loads: its library goes, and so does the folder's mount.
    PostActivateLocationEvent(Name("cellar"));
    Frame(); // the request
    // The first frame takes the request and the second starts loading, which mounts the cellar's
    // folder.
    Frame(); // the loading starts
    ASSERT_TRUE(IsMounted("locations/cellar"));
    const CLocationPtr cellar = Location("cellar");
    const Resources::ResourceId loading = cellar->GetContext().GetLibrary();
    // Resetting during the load unmounts the folder, frees the half-loaded library and leaves the
    // hall current.
    ResetLocationSwitching();
    EXPECT_FALSE(IsMounted("locations/cellar"));
    EXPECT_FALSE(Exists(loading));
    EXPECT_EQ(cellar->GetContext().GetLibrary(), Resources::kNoResource);
    EXPECT_EQ(Current(), hall);
    // Ten idle frames show that the given-up load does not resume.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Loading().GetLoading(), nullptr);
}

TEST_F(LocationSwitchTest, TheStartLocationPrefersADescribedOverrideToTheProfilesOne)
{
    GameFlow::InstallGameEntryPoints();
    CLocationController& controller = *CLocationController::Instance();
    struct Case
    {
        const char* profile;
        const char* override;
        const char* start;
    };
    // A described override wins over the profile's start location. An undescribed override falls
    // back to the profile, and with neither described the start location is empty.
    const Case cases[] = {
        {"cellar", "", "cellar"},   {"cellar", "hall", "hall"}, {"cellar", "nowhere", "cellar"},
        {"nowhere", "nowhere", ""}, {"", "hall", "hall"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.profile) + " / " + c.override);
        controller.SetStartLocation(Name(c.profile));
        GameHooks::SetStartLocationOverride(Name(c.override)); // as the command line hands it over
        EXPECT_EQ(controller.GetStartLocation(), Name(c.start));
    }
    controller.SetStartLocation(Name("cellar"));
    GameHooks::SetStartLocationOverride(Name("nowhere"));
    // With the "nowhere" override ignored, activating the start location switches to the profile's
    // cellar.
    controller.ActivateStartLocation();
    Frame();
    FinishSwitch();
    EXPECT_EQ(Current(), Location("cellar"));
}
