// The rows items and the inventory fill in the game application's hook table, run in the application's order.
#include "ItemFixture.h"

#include "game/flow/GameFlowHooks.h"
#include "game/hiddenobjects/CHiddenObjectSupervisor.h"
#include "game/hiddenobjects/GamePlayFlowHooks.h"
#include "game/profiles/GameStateHooks.h"

using namespace ItemTest;

namespace
{

class PlayFlowHooksTest : public ItemFixture
{
  protected:
    void TearDown() override
    {
        Game::AccessFlowHooks() = Game::FlowHooks();
        Game::AccessStateHooks() = Game::StateHooks();
        ItemFixture::TearDown();
    }

    /// Parses the text and hands its root to the installed row, as the bootstrapper hands the item library over.
    static void HandOver(const std::string& text)
    {
        TiXmlDocument document;
        const std::string padded = text + std::string(4, '\0');
        ParseDocumentText(document, padded.c_str());
        ASSERT_FALSE(document.Error()) << text;
        Game::AccessFlowHooks().documents.loadItems(document.RootElement());
    }
};

TEST_F(PlayFlowHooksTest, PlayLivesFromInitialisationToTheApplicationsEnd)
{
    GamePlay::InstallFlowHooks();
    const Game::FlowHooks& hooks = Game::AccessFlowHooks();
    ASSERT_NE(hooks.documents.loadItems, nullptr);

    Game::Call(hooks.itemProtoStorage.create);
    EXPECT_NE(CItemProtoStorage::InstancePointer(), nullptr);
    Game::Call(hooks.hiddenObjectSupervisor.create);
    EXPECT_NE(CHiddenObjectSupervisor::InstancePointer(), nullptr);
    Game::Call(hooks.inventory.create);
    ASSERT_NE(CInventory::InstancePointer(), nullptr);
    EXPECT_EQ(CInventory::InstancePointer()->GetPageSize(), 8u);
    EXPECT_NE(Game::AccessStateHooks().inventory.save, nullptr) << "the profile stores the inventory";
    // The game profile joins the supervisor's listeners once and leaves them; it lets every object be selected.
    const Game::StateHooks::HiddenObjects& profileRow = Game::AccessStateHooks().hiddenObjects;
    ASSERT_NE(profileRow.attachGameProfile, nullptr);
    profileRow.attachGameProfile();
    profileRow.attachGameProfile();
    ASSERT_EQ(CHiddenObjectSupervisor::Instance()->Listeners().size(), 1u);
    bool allow = true;
    CHiddenObjectSupervisor::Instance()->Listeners().front()->CanSelectHiddenObject(Name("coin"), allow);
    EXPECT_TRUE(allow);
    profileRow.detachGameProfile();
    EXPECT_TRUE(CHiddenObjectSupervisor::Instance()->Listeners().empty());

    // Each document adds to what the earlier ones defined.
    HandOver("<earth>" + Item("lamp", P("name", "name", "earth-lamp")) + "</earth>");
    HandOver("<inventory>" + Item("lamp", P("name", "name", "inventory-lamp")) + Regular("key") + "</inventory>");
    ASSERT_NE(Storage().Find(Name("lamp")), nullptr);
    EXPECT_EQ(Storage().Find(Name("lamp"))->GetName(), Name("earth-lamp"));
    EXPECT_NE(Storage().Find(Name("key")), nullptr);

    // The application's end takes the prototypes and the profile's inventory row with it.
    Game::Call(hooks.inventory.destroy);
    Game::Call(hooks.itemProtoStorage.destroy);
    Game::Call(hooks.hiddenObjectSupervisor.destroy);
    EXPECT_EQ(CItemProtoStorage::InstancePointer(), nullptr);
    EXPECT_EQ(CHiddenObjectSupervisor::InstancePointer(), nullptr);
    EXPECT_EQ(Game::AccessStateHooks().inventory.save, nullptr);
    EXPECT_EQ(Game::AccessStateHooks().inventory.load, nullptr);
    profileRow.detachGameProfile(); // with no supervisor left: nothing to leave
    EXPECT_EQ(CHiddenObjectSupervisor::InstancePointer(), nullptr);
}

} // namespace
