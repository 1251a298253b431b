#include "LocationFixture.h"

#include "game/flow/CGameBootstrapper.h"
#include "game/flow/GameFlowHooks.h"
#include "game/flow/GameResourcesManager.h"

using namespace LocationTest;
namespace Slots = Game::Resources;

namespace
{

int s_interfaceManagers = 0;
bool s_bothLoadedAtCreation = false;
int s_itemDocuments = 0;

void MakeInterfaceManager()
{
    ++s_interfaceManagers;
    const Slots::Manager* slots = Slots::Manager::Instance();
    s_bothLoadedAtCreation = slots->GetState(Slots::kLibraryFonts) == Slots::kStateLoaded &&
                             slots->GetState(Slots::kLibraryUi) == Slots::kStateLoaded;
}

void LoadItems(const TiXmlElement*)
{
    ++s_itemDocuments;
}

// The bootstrapper over a game library of the test's own, in the data folder.
class GameBootstrapTest : public LocationFixture
{
  protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        s_interfaceManagers = 0;
        s_bothLoadedAtCreation = false;
        s_itemDocuments = 0;
        Game::AccessFlowHooks().interfaceManager.create = &MakeInterfaceManager;
        Game::AccessFlowHooks().documents.loadItems = &LoadItems;
        Write("empty.xml", "<library/>");
        Write("items.xml", "<items/>");
        std::string items = "<library>";
        for (const char* document : {"items-air-def", "items-fire-def", "items-water-def", "items-earth-def"})
            items += Resource("document", document, "items.xml");
        Write("lib-items.xml", items + "</library>");
    }
    void TearDown() override
    {
        CGameBootstrapper::DestroyInstance();
        Game::AccessFlowHooks() = Game::FlowHooks();
        for (int slot = 0; slot < Slots::Manager::kSlotCount; ++slot)
        {
            Slots::Manager::Instance()->SetState(slot, Slots::kStateNone);
            Slots::Manager::Instance()->SetHandle(slot, Slots::Manager::kNoLibrary);
        }
        LocationFixture::TearDown();
    }
    /// A game library holding the named sub-libraries ("lib-items" its own file, the others empty).
    void WriteGameLibrary(const std::vector<std::string>& libraries)
    {
        std::string game = "<library>";
        for (const std::string& name : libraries)
            game += Resource("library", name, name == "lib-items" ? "lib-items.xml" : "empty.xml");
        Write("game.xml", game + "</library>");
    }
    bool Settle()
    {
        EXPECT_TRUE(CGameBootstrapper::Instance()->LoadGameLibrary("game.xml"));
        FramesUntil([] { return !CGameBootstrapper::Instance()->IsListening(); });
        return !CGameBootstrapper::Instance()->IsListening();
    }
    static std::vector<int> States()
    {
        std::vector<int> states;
        for (int slot = 1; slot < Slots::Manager::kSlotCount; ++slot)
            states.push_back(Slots::Manager::Instance()->GetState(slot));
        return states;
    }
};

TEST_F(GameBootstrapTest, TheInterfaceManagerComesOnceWithTheSecondOfFontsAndInterface)
{
    WriteGameLibrary({"lib-ui", "lib-fonts", "lib-items"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s_interfaceManagers, 1);
    EXPECT_TRUE(s_bothLoadedAtCreation);
    EXPECT_EQ((std::vector<int>{0, 2, 0, 2, 0, 0, 2, 0, 0}), States());
    EXPECT_EQ(Slots::Manager::Instance()->GetLoadState(), Slots::kStateLoaded);
    // The items documents present are each handed over; the missing fifth is passed over.
    EXPECT_EQ(s_itemDocuments, 4);

    // A library that has loaded already is handed over within the request itself (while the bootstrapper still
    // listens, as it does while others load).
    Resources::Library::Manager::Instance()->AddListener(CGameBootstrapper::Instance());
    CGameBootstrapper::Instance()->RequestLibrary(Slots::kLibraryItems);
    EXPECT_EQ(s_itemDocuments, 8);
    EXPECT_EQ(s_interfaceManagers, 1);
    Resources::Library::Manager::Instance()->RemoveListener(CGameBootstrapper::Instance());
}

// Each in a fresh resource index: a published library of an earlier game library would be found by name.
TEST_F(GameBootstrapTest, WithoutTheFontsNoInterfaceManager)
{
    WriteGameLibrary({"lib-ui"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s_interfaceManagers, 0);
}

TEST_F(GameBootstrapTest, WithoutTheInterfaceLibraryNoInterfaceManager)
{
    WriteGameLibrary({"lib-fonts"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(s_interfaceManagers, 0);
}

TEST_F(GameBootstrapTest, AGameLibraryThatCannotBeLoadedRequestsNothing)
{
    EXPECT_FALSE(CGameBootstrapper::Instance()->LoadGameLibrary("missing.xml"));
    EXPECT_EQ(Logged("game.bootstrapper", LOG_FATAL).size(), 1u);
    EXPECT_EQ((std::vector<int>(9, 0)), States());
}

} // namespace
