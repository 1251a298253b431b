// The sample game's study as the build packs it, entered through the real location manager with the game's
// component types and the sample's items: the hall's desk leads there, and its nine aggregates become the
// search (three brass tokens, the obligatory loft key, the coat hook and four more), with nothing refused.
#include "tests/game/flow/LocationFixture.h"

#include "app/EngineModules.h"
#include "app/ResourceTypes.h"
#include "components/CComponentFactory.h"
#include "components/CGlobalComponentManager.h"
#include "components/IEntityComponent.h"
#include "components/IItemFactory.h"
#include "game/hiddenobjects/CHiddenObjectController.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/GamePlayEntryPoints.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/locations/LocationParams.h"
#include "render/CHitBody.h"
#include "resources/Buffer.h"
#include "resources/DocumentIO.h"
#include "script/ScriptModules.h"
#include "tests/support/LibraryLoading.h"

#include <tinyxml.h>

#include <fstream>
#include <map>
#include <set>
#include <utility>

using namespace LocationTest;

namespace
{

class SampleStudyTest : public LocationFixture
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
        ASSERT_TRUE(GamePlay::RegisterGameComponents());
        TestSupport::LoadAndPublishLibrary("libraries/lib-items.xml");
        ASSERT_EQ(GamePlay::OnItemLibraryLoaded(Resources::RegisterLibrary("libraries/lib-items.xml", 0)), 2);
        CItemFactory::InstallAccessor();
        CHiddenObjectSupervisor::Instance();
    }
    void ReleaseData() override
    {
        CHiddenObjectSupervisor::DestroyInstance();
        CItemFactory::UninstallAccessor();
        CItemFactory::DestroyInstance();
        CItemProtoStorage::DestroyInstance();
        ResourceTypes::Unregister();
        EngineModules::Uninstall();
        ScriptModules::RestoreDefaults();
        CGlobalComponentManager::DestroyInstance();
        CComponentFactory::DestroyInstance();
    }
};

} // namespace

TEST_F(SampleStudyTest, TheHallsDeskLeadsIntoAStudyOfNineThingsToFind)
{
    TiXmlDocument document;
    ASSERT_TRUE(LoadDocument(document, "config/locations.xml"));
    ASSERT_TRUE(CLocationManager::Instance()->Setup(document.RootElement()));
    EXPECT_TRUE(IsHiddenObjectLocation(Name("study")));
    EXPECT_TRUE(IsRushBlockLocation(Name("study")));
    for (const char* picture : {"hall/pictures/desk.png", "study/pictures/backdrop.png"})
    {
        FileSystem::BufferPtr bytes;
        EXPECT_TRUE(DataSource::Instance()->LoadFile((std::string("locations/") + picture).c_str(), bytes)) << picture;
    }

    // The hall's entry calls its script, whose modules are the game's (left out here): a stand-in takes the call.
    ASSERT_EQ(luaL_dostring(CLuaScriptSystem::Instance()->GetState(), "function HallEnter(location) end"), LUA_OK);
    SwitchTo("hall");
    ASSERT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("hall"));
    EXPECT_NE(FindSceneObject(Name("hall-desk-trigger"), {}, Registry()), nullptr);

    SwitchTo("study");
    ASSERT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("study"));
    Frame();
    std::map<std::string, int> items;
    for (const CHiddenObjectControllerPtr& controller :
         CHiddenObjectSupervisor::Instance()->GetManager().GetControllers())
        ++items[controller->GetItemName().str()];
    EXPECT_EQ(items, (std::map<std::string, int>{{"coin", 3},
                                                 {"loft-key", 1},
                                                 {"coat-hook", 1},
                                                 {"quill", 1},
                                                 {"inkpot", 1},
                                                 {"spectacles", 1},
                                                 {"thimble", 1}}));
    EXPECT_TRUE(CHiddenObjectSupervisor::Instance()->IsActive());
    EXPECT_NE(FindSceneObject(Name("study-door"), {}, Registry()), nullptr);

    // The game ticks its components too (effect players, destructors): two seconds of them leave every find in
    // play and in its aggregate. An effect player placed in an aggregate by the scene left a destructor there when
    // the aggregate's parameters reattached its parts, which took all nine out of the scene at the first tick.
    for (int tick = 0; tick < 60; ++tick)
    {
        CGlobalComponentManager::Instance()->Update(1.0f / 30.0f, 0);
        Frame();
    }
    const CHiddenObjectManager::Controllers& controllers =
        CHiddenObjectSupervisor::Instance()->GetManager().GetControllers();
    EXPECT_EQ(controllers.size(), 9u);
    for (const CHiddenObjectControllerPtr& controller : controllers)
    {
        SCOPED_TRACE(controller->GetItemName().str());
        EXPECT_EQ(controller->GetStatus(), Active);
        ASSERT_TRUE(controller->GetComponentRef());
        EXPECT_TRUE(controller->GetComponentRef()->IsAttached());
    }
    // Each find is hit where it lies, the three tokens too, whose items share one prototype's variant.
    std::set<std::pair<float, float>> places;
    for (const CHiddenObjectControllerPtr& controller : controllers)
        for (const CComponentPtr& part : controller->GetComponentRef()->GetParent()->GetChildren())
            if (const auto* entity = dynamic_cast<const IEntityComponent*>(part.get()); entity && entity->GetHitBody())
            {
                const Box2<float> bounds = entity->GetHitBody()->GetBounds();
                places.emplace(bounds.min.x + bounds.max.x, bounds.min.y + bounds.max.y);
            }
    EXPECT_EQ(places.size(), 9u);

    // Back in the hall the study's objects are gone with its scene.
    SwitchTo("hall");
    ASSERT_EQ(CLocationController::Instance()->GetCurrentLocationName(), Name("hall"));
    Frame();
    EXPECT_FALSE(CHiddenObjectSupervisor::Instance()->IsActive());
    for (const char* channel : {"location.manager", "io.components.reader", "script", "game.hiddenobject"})
        EXPECT_EQ(Logged(channel, LOG_ERROR), Log()) << channel;
}
