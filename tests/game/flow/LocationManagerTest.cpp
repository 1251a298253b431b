/*
 * Tests CLocationManager over the fixture's engine. Setup reads a `<locations>` list, and
 * locations are created on first request. Activation attaches the library, runs the script, loads
 * the scene and notifies listeners in order; deactivation saves the scene and releases the
 * library. The tests also cover activation failures, where saved scenes are read and written,
 * saving and loading back the same scene, stock scenes built from several files, and saved scenes
 * moved aside when they cannot be read. LoadHall writes, describes and loads "hall", then clears
 * the listener's notes so each test sees only its own calls. Table-driven tests call TearDown and
 * SetUp for each case so that no engine state carries over between cases.
 */
#include "LocationFixture.h"

#include "core/Log.h"
#include "script/CScriptSystem.h"

#include <cstdio>

using namespace LocationTest;

namespace
{

class LocationManagerTest : public LocationFixture
{
  protected:
    /// "hall" described and its library loaded.
    CLocationPtr LoadHall(const LocationFiles& files = LocationFiles(), const std::string& params = "")
    {
        // The notes that Load produces are taken and discarded here, so each test's first Take
        // holds only its own calls.
        WriteLocation("hall", files);
        Describe(Description("hall", params));
        CLocationPtr hall = Load("hall");
        listener.Take();
        return hall;
    }
    static CLocationManager& Manager()
    {
        return *CLocationManager::Instance();
    }
};

} // namespace

TEST_F(LocationManagerTest, SetupKeepsTheFirstOfTwoNamesSkipsIncompleteOnesAndRefusesWhileLocked)
{
    // The second "hall" is a duplicate and is ignored. Cellar lacks a definition, the unnamed
    // entry lacks a name, attic lacks a path, and loft's definition param has no value. Garden is
    // complete.
    Describe(Description("hall", Param("mode", "name", "first")) +
             Description("hall", Param("mode", "name", "second")) +
             "<location name=\"cellar\"><param name=\"path\" value=\"locations/cellar\"/></location>"
             "<location><param name=\"path\" value=\"x\"/><param name=\"definition\" value=\"x.xml\"/></location>"
             "<location name=\"attic\"><param name=\"definition\" value=\"attic.xml\"/></location>"
             "<location name=\"loft\"><param name=\"PATH\" value=\"locations/loft\"/>"
             "<param name=\"definition\"/></location>" +
             Description("garden"));
    CLocationManager& manager = *CLocationManager::Instance();
    // Each "hall" entry is logged as read before the duplicate is noticed, so the duplicate adds a
    // line of its own.
    EXPECT_EQ(Logged("location.manager", LOG_DEBUG),
              (Log{"Setup: read location desc 'hall'", "Setup: read location desc 'hall'",
                   "Setup: duplicate location desc 'hall' - ignored", "Failed to read location definition",
                   "Failed to read location name", "Failed to read location path", "Failed to read location definition",
                   "Setup: read location desc 'garden'"}));
    EXPECT_TRUE(manager.HasLocationDesc(Name("hall")));
    EXPECT_TRUE(manager.HasLocationDesc(Name("garden")));
    for (const char* skipped : {"cellar", "attic", "loft", ""})
        EXPECT_FALSE(manager.HasLocationDesc(Name(skipped))) << skipped;
    const CParams& hall = manager.GetLocationParams(Name("hall"));
    ASSERT_NE(hall.ToMap().find(Name("mode")), hall.ToMap().end());
    // The first description of a duplicated name wins: its "mode" param is "first".
    EXPECT_EQ(hall.ToMap().at(Name("mode")).GetName(), Name("first"));
    EXPECT_EQ(manager.FindLocationDesc(Name("garden"))->path, "locations/garden");
    // Asking for the params of a name that was skipped gives an empty map, not a failure.
    EXPECT_TRUE(manager.GetLocationParams(Name("cellar")).ToMap().empty());

    // Locations are made on first request, once, and only for described names.
    EXPECT_EQ(manager.GetLocation(Name("cellar")), nullptr);
    EXPECT_EQ(manager.FindLocation(Name("cellar")), nullptr);
    // FindLocation only looks up existing locations; GetLocation creates the location on first
    // call and returns the same pointer afterwards.
    EXPECT_EQ(manager.FindLocation(Name("hall")), nullptr);
    const CLocationPtr first = manager.GetLocation(Name("hall"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.GetLocation(Name("hall")), first);
    EXPECT_EQ(manager.FindLocation(Name("hall")), first);

    // The log is cleared so the check below sees only the two setup refusals.
    log.Clear();
    manager.Lock();
    TiXmlDocument other;
    other.Parse(("<locations>" + Description("cellar") + "</locations>").c_str());
    // While the manager is locked, Setup is refused and the new description is not added. After
    // unlocking, a null root is refused as invalid input.
    EXPECT_FALSE(manager.Setup(other.RootElement()));
    EXPECT_FALSE(manager.HasLocationDesc(Name("cellar")));
    manager.Unlock();
    EXPECT_FALSE(manager.Setup(nullptr));
    EXPECT_EQ(Logged("location.manager", LOG_DEBUG),
              (Log{"Setup failed - manager is locked", "Setup failed - invalid input"}));
}

TEST_F(LocationManagerTest, ActivationPublishesRunsAndLoadsAndDeactivationSavesAndReleases)
{
    const CLocationPtr hall = LoadHall();
    ASSERT_TRUE(hall->GetContext().IsLoaded());
    const Resources::ResourceId library = hall->GetContext().GetLibrary();

    EXPECT_TRUE(Manager().ActivateLocation(hall));
    // Activation publishes the library, asks for the load file, restores the scene, then reports
    // activated and done, in that order.
    EXPECT_EQ(listener.Take(),
              (Log{"activating hall", "load-file hall", "restored hall", "activated hall", "done hall"}));
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    EXPECT_EQ(Global("runs_hall"), 1);
    EXPECT_NE(Resources::FindByName(Resources::kDocumentTypeId, ResourceName("hall-scene")), nullptr)
        << "the library is published";
    // The two recorded objects are the stock scene's markers a and b.
    EXPECT_EQ(hall->GetContext().GetRecordedObjects().size(), 2u);

    EXPECT_TRUE(Manager().DeactivateLocation(hall));
    EXPECT_EQ(listener.Take(),
              (Log{"deactivating hall", "leaving hall", "saving hall", "save-file hall", "deactivated hall"}));
    EXPECT_TRUE(Scene().empty()) << "the recorded objects left the scene";
    // Deactivation removes the recorded objects from the scene and releases the library.
    EXPECT_FALSE(Exists(library));
    EXPECT_EQ(hall->GetContext().GetLibrary(), Resources::kNoResource);

    const CPerfSystem& perf = *CPerfSystem::Instance();
    // Each phase leaves exactly one timing sample. Activation also leaves the task manager's
    // registration block back at 0.
    EXPECT_EQ(perf.Get(CPerfSystem::ActivateLocation).samples, 1u);
    EXPECT_EQ(perf.Get(CPerfSystem::DeactivateLocation).samples, 1u);
    EXPECT_EQ(perf.Get(CPerfSystem::LoadScene).samples, 1u);
    EXPECT_EQ(CGameTaskManager::Instance()->GetRegistrationBlock(), 0u);
    // A null location is accepted by both calls and sends no notification.
    EXPECT_TRUE(Manager().ActivateLocation(nullptr));
    EXPECT_TRUE(Manager().DeactivateLocation(nullptr));
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(LocationManagerTest, AFailedAttachEndsWithDoneOnlyAndAFailingScriptStillRestoresTheScene)
{
    struct Case
    {
        const char* what;
        LocationFiles files;
        // writeLibrary false leaves the folder with only a text file. load false skips loading, so
        // the context has no library at all.
        bool writeLibrary;
        bool load;
        bool activated;
        Log calls;
        Log errors;
    };
    LocationFiles noDefinition;
    noDefinition.hasDefinition = false;
    LocationFiles failingScript;
    failingScript.script = "error('the script broke')";
    const Case cases[] = {
        {"no library document",
         {},
         false,
         true,
         false,
         {"activating hall", "done hall"},
         {"Failed to access location library document"}},
        {"no library at all",
         {},
         true,
         false,
         false,
         {"activating hall", "done hall"},
         {"Failed to attach location context"}},
        {"no definition element",
         noDefinition,
         true,
         true,
         false,
         {"activating hall", "done hall"},
         {"Cannot activate location - malformed definition document"}},
        {"a failing script",
         failingScript,
         true,
         true,
         true,
         {"activating hall", "load-file hall", "restored hall", "activated hall", "done hall"},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The engine is restarted for every case so that no library, scene or listener note from
        // an earlier case remains.
        TearDown();
        SetUp();
        if (c.writeLibrary)
            WriteLocation("hall", c.files);
        else
            Write("locations/hall/readme.txt", "the folder, without its library");
        Describe(Description("hall"));
        const CLocationPtr hall = c.load ? Load("hall") : Manager().GetLocation(Name("hall"));
        listener.Take();
        log.Clear();
        EXPECT_EQ(Manager().ActivateLocation(hall), c.activated);
        EXPECT_EQ(listener.Take(), c.calls);
        EXPECT_EQ(Logged("location.manager", LOG_ERROR), c.errors);
        // An activated hall shows the stock scene's two markers; a failed activation shows none.
        EXPECT_EQ(Scene().size(), c.activated ? 2u : 0u);
    }
}

TEST_F(LocationManagerTest, WhereScenesAreLoadedFromAndSavedTo)
{
    const std::string saved = m_folder / "profile/hall.xml";
    const std::string other = m_folder / "profile/other.xml";
    // This file is rewritten in each case anyway, because the engine restart does not recreate the
    // temporary folder and an earlier case's save may have changed it.
    Write("profile/hall.xml", "<scene>" + MarkerElement("s", 5) + "</scene>");
    struct Case
    {
        const char* what;
        std::string params;
        bool listening;
        std::vector<std::string> files;
        Log scene;
        Log calls;
        Log warnings;
        Log debug;
        // "Two files" expects both files to be loaded and only the first one to be written. That
        // is why `other` comes first in its file list.
        std::string written; ///< the file expected to hold the saved scene
    };
    const Case cases[] = {
        {"the profile's file", "", true, {saved}, {"s=5"}, {"load-file hall", "save-file hall"}, {}, {}, saved},
        {"\"save-scene\" false: never asked, never saved",
         Param("save-scene", "bool", "false"),
         true,
         {saved},
         {"a=1", "b=2"},
         {},
         {},
         {},
         ""},
        {"no listener: the stock scene, and two warnings on save",
         "",
         false,
         {saved},
         {"a=1", "b=2"},
         {},
         {"Cannot save location \"hall\" - invalid persistence context", "Error saving location scene"},
         {},
         ""},
        {"two files: both loaded, the first one written",
         "",
         true,
         {other, saved},
         {"s=5"},
         {"load-file hall", "save-file hall"},
         {},
         {"Saved location \"hall\" scene will not span over multiple files"},
         other},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Write("profile/hall.xml", "<scene>" + MarkerElement("s", 5) + "</scene>");
        // `other` is removed so that its existence check reflects only this case's save.
        std::remove(other.c_str());
        const CLocationPtr hall = LoadHall(LocationFiles(), c.params);
        // Without the listener, nobody fills the persistence context: the stock scene is shown and
        // saving logs the two warnings.
        if (!c.listening)
            CGameManagerListenerHub::RemoveLocationListener(&listener);
        listener.loadFiles = listener.saveFiles = c.files;
        log.Clear();
        ASSERT_TRUE(Manager().ActivateLocation(hall));
        EXPECT_EQ(Scene(), c.scene);
        ASSERT_TRUE(Manager().DeactivateLocation(hall));
        Log calls;
        // Only the load-file and save-file requests are compared; the other notifications are
        // checked elsewhere.
        for (const std::string& call : listener.Take())
            if (call.find("-file") != std::string::npos)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Logged("location.manager", LOG_WARN), c.warnings);
        Log debug = Logged("location.manager", LOG_DEBUG);
        EXPECT_EQ(debug, c.debug);
        if (!c.written.empty())
        {
            EXPECT_NE(TestSupport::ReadFile(c.written).find("name=\"s\""), std::string::npos);
        }
        // `other` may exist only in the case that expects the save to be written there.
        if (c.written != other)
        {
            EXPECT_FALSE(TestSupport::Exists(other));
        }
    }
}

TEST_F(LocationManagerTest, ASavedSceneLoadsBackEqual)
{
    const std::string file = m_folder / "profile/hall.xml";
    Write("profile/keep", "");
    const CLocationPtr hall = LoadHall();
    listener.loadFiles = listener.saveFiles = {file};
    ASSERT_TRUE(Manager().ActivateLocation(hall));
    ASSERT_EQ(Scene(), (Log{"a=1", "b=2"})) << "no saved file yet: the stock scene";
    // Marker a's weight is changed to 7 and a new marker c with weight 3 is added. Adding c to the
    // context as well makes it part of the recorded objects that are saved and removed on
    // deactivation.
    static_cast<Marker*>(Registry().FindByName(Name("a")))->weight = 7.0f;
    auto* added = new Marker();
    added->SetName(Name("c"));
    added->weight = 3.0f;
    Registry().AddObject(added);
    hall->GetContext().AddSceneObject(added);
    const Log before = Scene();

    ASSERT_TRUE(Manager().DeactivateLocation(hall));
    EXPECT_TRUE(Scene().empty()) << "the added object left with the others";
    // Deactivation released the library, so the hall must be loaded again before it can be
    // activated a second time.
    Manager().ResetScene();
    CLocationPtr again = Load("hall");
    ASSERT_TRUE(Manager().ActivateLocation(again));
    EXPECT_EQ(Scene(), before);
    // The script ran once per activation, and its counter lives in the script state, so it reads
    // 2.
    EXPECT_EQ(Global("runs_hall"), 2);
}

TEST_F(LocationManagerTest, TheStockSceneMayNameSeveralFilesOrNone)
{
    Write("first.xml", "<scene>" + MarkerElement("one", 1) + "</scene>");
    Write("second.xml", "<scene>" + MarkerElement("two", 2) + MarkerElement("three", 3) + "</scene>");
    LocationFiles files;
    // String entries are scene files, read in order; a file that is missing logs an error and the
    // rest still load. The resource entry names the library's scene document.
    files.definitionParams = "<param name=\"scene\" type=\"array\">" + Param("", "string", "first.xml") +
                             Param("", "string", "missing.xml") + Param("", "resource", "hall-scene") +
                             Param("", "string", "second.xml") + "</param>";
    const CLocationPtr hall = LoadHall(files);
    ASSERT_TRUE(Manager().ActivateLocation(hall));
    // Files are loaded before documents whatever their position in the array, so a and b come last
    // even though hall-scene is listed third.
    EXPECT_EQ(Scene(), (Log{"one=1", "two=2", "three=3", "a=1", "b=2"})) << "files in order, then documents";
    EXPECT_EQ(Logged("location.manager", LOG_ERROR),
              (Log{"Error loading location \"hall\" - failed to load scene file \"missing.xml\""}));

    ASSERT_TRUE(Manager().DeactivateLocation(hall));
    Manager().ResetScene();
    // A definition with only a script names no stock scene. Activation still succeeds, with an
    // empty scene and two debug lines.
    files.definitionParams = Param("script", "resource", "hall-script");
    WriteLocation("hall", files);
    CLocationPtr plain = Load("hall");
    log.Clear();
    EXPECT_TRUE(Manager().ActivateLocation(plain));
    EXPECT_TRUE(Scene().empty());
    EXPECT_EQ(
        Logged("location.manager", LOG_DEBUG),
        (Log{"Cannot load location \"hall\" - invalid persistence context (stock)", "Error loading location scene"}));
}

TEST_F(LocationManagerTest, AFailedActivationLeavesTheSavedSceneAsItWas)
{
    const std::string file = m_folder / "profile/hall.xml";
    // The line break and trailing spaces make any rewrite of the file visible in a byte-for-byte
    // comparison.
    const std::string savedText = "<scene>\r\n" + MarkerElement("saved", 9) + "</scene>  ";
    Write("profile/hall.xml", savedText);
    Write("locations/hall/readme.txt", "the folder, without its library"); // the attach fails
    Describe(Description("hall"));
    const CLocationPtr hall = Load("hall");
    listener.loadFiles = listener.saveFiles = {file};
    listener.Take();
    // The attach fails because the library is missing. Deactivating still succeeds and sends its
    // notifications, but it never asks for a save file and leaves the saved text untouched.
    EXPECT_FALSE(Manager().ActivateLocation(hall));
    EXPECT_TRUE(Manager().DeactivateLocation(hall));
    EXPECT_EQ(listener.Take(), (Log{"activating hall", "done hall", "deactivating hall", "leaving hall", "saving hall",
                                    "deactivated hall"}));
    EXPECT_EQ(TestSupport::ReadFile(file), savedText);
}

TEST_F(LocationManagerTest, AnUnreadableSavedSceneIsMovedAsideAndTheStockSceneShown)
{
    const std::string file = m_folder / "profile/hall.xml";
    const std::string broken = "<scene><sceneObject type=\"test/marker\" name=\"x\"";
    Write("profile/hall.xml", broken);
    const CLocationPtr hall = LoadHall();
    listener.loadFiles = listener.saveFiles = {file};
    ASSERT_TRUE(Manager().ActivateLocation(hall));
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    EXPECT_EQ(TestSupport::ReadFile(file + ".bad"), broken);
    EXPECT_FALSE(TestSupport::Exists(file));
    EXPECT_EQ(Logged("location.manager", LOG_WARN),
              (Log{"Location \"hall\" - scene file \"" + file + "\" could not be read: kept as \"" + file + ".bad\""}));

    // The next save writes a fresh file beside the one kept aside.
    ASSERT_TRUE(Manager().DeactivateLocation(hall));
    EXPECT_NE(TestSupport::ReadFile(file).find("name=\"a\""), std::string::npos);
    EXPECT_EQ(TestSupport::ReadFile(file + ".bad"), broken);

    // A second damaged file gets a copy of its own; the first copy stays.
    const std::string brokenAgain = "<scene><sceneObject";
    Write("profile/hall.xml", brokenAgain);
    Manager().ResetScene();
    // The first ".bad" copy already exists, so the second damaged file is kept as ".bad.2" and the
    // first copy stays as it was.
    CLocationPtr damagedAgain = Load("hall");
    listener.loadFiles = {file};
    log.Clear();
    ASSERT_TRUE(Manager().ActivateLocation(damagedAgain));
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    EXPECT_EQ(TestSupport::ReadFile(file + ".bad"), broken);
    EXPECT_EQ(TestSupport::ReadFile(file + ".bad.2"), brokenAgain);
    EXPECT_EQ(Logged("location.manager", LOG_WARN), (Log{"Location \"hall\" - scene file \"" + file +
                                                         "\" could not be read: kept as \"" + file + ".bad.2\""}));
    ASSERT_TRUE(Manager().DeactivateLocation(damagedAgain));

    // A file that is not there at all falls back the same way, with nothing to move.
    Manager().ResetScene();
    CLocationPtr again = Load("hall");
    // A load file that does not exist also falls back to the stock scene, and nothing is renamed.
    listener.loadFiles = {m_folder / "profile/gone.xml"};
    ASSERT_TRUE(Manager().ActivateLocation(again));
    EXPECT_EQ(Scene(), (Log{"a=1", "b=2"}));
    EXPECT_FALSE(TestSupport::Exists(m_folder / "profile/gone.xml.bad"));
}

// A saved scene of which one object does not load (its type misspelt, at the top or inside a layer) is not the
// player's scene: loading the rest would have the next save write the scene without that object. It is kept aside
// like an unreadable one, the log names the object, and the stock scene is shown.
TEST_F(LocationManagerTest, ASavedSceneThatLoadsOnlyInPartIsKeptAsideAndTheStockSceneShown)
{
    const std::string file = m_folder / "profile/hall.xml";
    const std::string misspelt = "<sceneObject type=\"test/markr\" name=\"lamp\"/>";
    const struct
    {
        const char* label;
        std::string saved;
    } cases[] = {
        {"at the top", "<scene>" + MarkerElement("x", 5) + misspelt + MarkerElement("y", 6) + "</scene>"},
        {"in a layer", "<scene>" + MarkerElement("x", 5) + "<sceneObject type=\"sceneobject/layer\" name=\"shelf\">" +
                           MarkerElement("y", 6) + misspelt + "</sceneObject></scene>"},
    };
    CLocationPtr hall = LoadHall();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The first case uses the hall that LoadHall already loaded. Later cases reset the scene
        // and load again, because the previous case's deactivation released the library.
        if (&c != cases)
        {
            Manager().ResetScene();
            hall = Load("hall");
        }
        // The earlier case's copy is removed so that this case's copy is named ".bad" again and
        // not ".bad.2".
        std::remove((file + ".bad").c_str());
        Write("profile/hall.xml", c.saved);
        listener.loadFiles = listener.saveFiles = {file};
        Logged("location.manager", LOG_WARN);
        log.Clear();

        ASSERT_TRUE(Manager().ActivateLocation(hall));
        EXPECT_EQ(Scene(), (Log{"a=1", "b=2"})) << "the stock scene alone";
        // Nothing from the saved scene stays in the registry, not even the shelf layer that loaded
        // before the misspelt object.
        EXPECT_EQ(Registry().FindByName(Name("shelf")), nullptr);
        EXPECT_EQ(TestSupport::ReadFile(file + ".bad"), c.saved);
        const Log warnings = Logged("location.manager", LOG_WARN);
        // Two warnings are expected: the first names the object "lamp" that failed to load, and
        // the second reports the file kept aside.
        EXPECT_EQ(warnings.size(), 2u);
        if (warnings.size() == 2)
        {
            EXPECT_NE(warnings[0].find("\"lamp\""), std::string::npos) << warnings[0];
            EXPECT_EQ(warnings[1], "Location \"hall\" - scene file \"" + file + "\" could not be read: kept as \"" +
                                       file + ".bad\"");
        }

        ASSERT_TRUE(Manager().DeactivateLocation(hall));
        EXPECT_TRUE(Scene().empty());
        // The next save writes a new file containing the stock marker a and leaves the kept copy
        // as it was.
        EXPECT_EQ(TestSupport::ReadFile(file + ".bad"), c.saved) << "the next save writes beside it";
        EXPECT_NE(TestSupport::ReadFile(file).find("name=\"a\""), std::string::npos);
    }
}
