#include "LocationFixture.h"

#include "app/EngineModules.h"
#include "app/ResourceTypes.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "game/locations/LocationParams.h"
#include "resources/Buffer.h"
#include "resources/DocumentIO.h"
#include "scene/SceneDocument.h"
#include "script/ScriptModules.h"

#include <tinyxml.h>

#include <fstream>

using namespace LocationTest;

namespace
{

// The sample game's locations as the build packs them: "locations-def" and each location's folder.
class SampleLocationsTest : public LocationFixture
{
  protected:
    void PrepareData() override
    {
        std::ifstream passwordFile(std::string(BRINDLEMOOR_DATA_DIR) + "/zr0.password");
        std::string password;
        std::getline(passwordFile, password);
        ASSERT_TRUE(DataSource::Instance()->MountPack(BRINDLEMOOR_GAME_DIR "/zr0.pak", password.c_str()));
        ASSERT_TRUE(DataSource::Instance()->Mount(BRINDLEMOOR_GAME_DIR "/zr1.pak"));
        ResourceTypes::Register();
        EngineModules::Install();
    }
    void ReleaseData() override
    {
        ResourceTypes::Unregister();
        EngineModules::Uninstall();
        ScriptModules::RestoreDefaults();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
    }
    void DescribeSample()
    {
        TiXmlDocument document;
        ASSERT_TRUE(LoadDocument(document, "config/locations.xml"));
        ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    }
    /// The current scene as a scene document.
    static std::string SavedScene()
    {
        TiXmlDocument document;
        EXPECT_TRUE(SaveSceneDocument(document));
        TiXmlPrinter printer;
        document.Accept(&printer);
        return printer.CStr();
    }
};

} // namespace

TEST_F(SampleLocationsTest, TheSampleLocationsActivateAndTheHallComesBackAsItWasLeft)
{
    DescribeSample();
    EXPECT_TRUE(IsMainMenuLocation(Name("mainmenu")));
    EXPECT_FALSE(GetLocationSaveScene(Name("mainmenu")));
    EXPECT_TRUE(GetLocationSaveScene(Name("hall")));
    // The pictures the libraries name are drawn from the recipes into the pack.
    for (const char* picture : {"mainmenu/pictures/backdrop.png", "mainmenu/pictures/crest.png",
                                "hall/pictures/backdrop.png", "hall/pictures/lamp.png", "hall/pictures/chest.png"})
    {
        FileSystem::BufferPtr bytes;
        EXPECT_TRUE(DataSource::Instance()->LoadFile((std::string("locations/") + picture).c_str(), bytes)) << picture;
    }

    const std::string hallFile = m_folder / "hall.xml";
    listener.saveFiles = {hallFile};
    SwitchTo("mainmenu");
    ASSERT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("mainmenu"));
    // backdrop, crest, title, the profile's name and its trigger, five entries with their triggers, and the options
    // screen's seventeen objects
    EXPECT_EQ(Registry().GetObjects().size(), 32u);

    // The hall's entry calls its script, whose modules are the game's (left out here): a stand-in takes the call.
    ASSERT_EQ(luaL_dostring(CLuaScriptSystem::Instance()->GetState(),
                            "function HallEnter(location) hallEntries = (hallEntries or 0) + 1 end"),
              LUA_OK);
    SwitchTo("hall");
    ASSERT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("hall"));
    EXPECT_EQ(Global("hallEntries"), 1);
    // Backdrop, lamp, chest, desk and its trigger, door, the hall's hint prototypes, the painting's helper prototype
    // and its trigger, the lamp's light layer with its flare and the lamp's trigger, the chest's trigger, the loft's
    // hatch with its hint prototype, the events object of the hall's entry and the inventory events object (the hint
    // events object's type belongs to the interface library, not registered here).
    EXPECT_EQ(Registry().GetObjects().size(), 17u);
    const std::string entered = SavedScene();
    EXPECT_NE(entered.find("hall-door"), std::string::npos);

    SwitchTo("mainmenu");
    ASSERT_TRUE(TestSupport::Exists(hallFile)) << "the hall was saved as it was left";
    EXPECT_FALSE(TestSupport::Exists(m_folder / "mainmenu.xml"));
    listener.loadFiles = {hallFile}; // as the profile does once the file exists
    SwitchTo("hall");
    EXPECT_EQ(SavedScene(), entered);
    EXPECT_EQ(Logged("location.manager", LOG_ERROR), Log());
    EXPECT_EQ(Logged("script", LOG_ERROR), Log());
}
