// What the game's scripts add to the table "Inventory", over the real inventory with the inventory tests' items.
#include "GameModulesFixture.h"

#include "core/CSettingsManager.h"
#include "game/play/CInventory.h"
#include "game/play/CInventoryTaskFactory.h"
#include "game/play/CItemFactory.h"
#include "game/play/CItemProtoStorage.h"
#include "interactive/CInventoryListenerList.h"
#include "resources/DocumentIO.h"

#include <tinyxml.h>

using namespace GameModulesTest;

namespace
{

/// A regular item prototype showing the variant "inventory", with the flags given as "param" elements.
std::string Regular(const char* id, const std::string& flags = "")
{
    return std::string("<item id=\"") + id + "\"><param name=\"type\" type=\"name\" value=\"regular\"/>" +
           "<param name=\"name\" type=\"name\" value=\"" + id + "\"/>" +
           "<param name=\"variants\" type=\"array\"><param type=\"params\">" +
           "<param name=\"name\" type=\"name\" value=\"inventory\"/>" +
           "<param name=\"view\" type=\"resource\" value=\"" + id +
           "-inv\"/></param></param><param name=\"item\" type=\"params\">" + flags + "</param></item>";
}

/// "key" is plain, "coin" stacks.
void LoadItems()
{
    const std::string text = "<items>" + Regular("key") +
                             Regular("coin", "<param name=\"stack\" type=\"bool\" value=\"true\"/>") + "</items>" +
                             std::string(4, '\0');
    TiXmlDocument document;
    ParseDocumentText(document, text.c_str());
    ASSERT_FALSE(document.Error());
    CItemProtoStorage::Instance()->LoadItems(document.RootElement(), true);
}

class GameInventoryModuleTest : public GameModulesFixture
{
  protected:
    void SetUp() override
    {
        GameModulesFixture::SetUp();
        LoadItems();
    }
    void TearDown() override
    {
        // The scripts' amend records go first, while the inventory they point into still exists.
        CGameScriptSystem::DestroyInstance();
        CLuaGameScriptSystem::DestroyInstance();
        CLuaScriptSystem::DestroyInstance();
        CInventory::DestroyInstance();
        CInventoryTaskFactory::DestroyInstance();
        CInventoryListenerList::DestroyInstance();
        CItemFactory::UninstallAccessor();
        CItemFactory::DestroyInstance();
        CItemProtoStorage::DestroyInstance();
        CSettingsManager::DestroyInstance();
        GameModulesFixture::TearDown();
    }
    static CInventory& Inv()
    {
        return *CInventory::Instance();
    }

    TestSupport::LogCapture captured;
};

TEST_F(GameInventoryModuleTest, CheckItemAsksWhetherTheItemCouldBeAdded)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 2));
    ExpectCases({{"Inventory.CheckItem('key')", "false"},
                 {"Inventory.CheckItem('coin')", "true"},
                 {"Inventory.CheckItem(Name('COIN'))", "true"},
                 {"Inventory.CheckItem('')", "false"},
                 {"Inventory.CheckItem('no-such-item')", "false"},
                 {"Inventory.AddResult.STACK", "2"},
                 {"Inventory.AddResult.REFUSED", "3"}});
}

TEST_F(GameInventoryModuleTest, ASecondReservationHoldsTheSameStackOrIsRefused)
{
    ASSERT_EQ(Run("first = Inventory.AmendInfo() first.item = 'key' first.count = 1\n"
                  "second = Inventory.AmendInfo(first)\n"
                  "a = Inventory.TryAddItem(first)\n"
                  "b = Inventory.TryAddItem(second)\n"
                  "pile = Inventory.AmendInfo() pile.item = Name('coin') pile.count = 2\n"
                  "more = Inventory.AmendInfo(pile)\n"
                  "c = Inventory.TryAddItem(pile)\n"
                  "d = Inventory.TryAddItem(more)"),
              "");
    ExpectCases({{"second.item", "key"},
                 {"second.slot", "-1"},
                 {"a", "true"},
                 {"first.slot", "0"},
                 {"b", "false"},
                 {"c", "true"},
                 {"d", "true"},
                 {"pile.slot == more.slot and pile.slot >= 0", "true"},
                 {"tostring(pile.variant)", "inventory"}});

    ExpectCases({{"Inventory.PutItem(first)", "true"}});
    ASSERT_NE(Inv().FindSlot(Name("key")), nullptr);
    EXPECT_NE(Run("first.slot = 3").find("property"), std::string::npos) << "the slot is read only";
}

TEST_F(GameInventoryModuleTest, SlotRectanglesAreNilWhileThePanelIsDetached)
{
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"},
                 {"Inventory.GetSlotBoundsRect()", "nil"},
                 {"Inventory.GetSlotScreenRect(0)", "nil"}});
    AddPanel("inventory");
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"}, {"Inventory.GetSlotBoundsRect()", "nil"}});
}

} // namespace
