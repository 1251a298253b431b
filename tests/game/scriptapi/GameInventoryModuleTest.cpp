// What the game's scripts add to the table "Inventory", over the real inventory with the inventory tests' items,
// the game screen's inventory panel and the item transfer controller over the real scene registry.
#include "GameModulesFixture.h"
#include "InventoryTeardown.h"

#include "core/CSettingsManager.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/CInventoryTaskFactory.h"
#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/screens/ItemTransferController.h"
#include "game/screens/uiInventory.h"
#include "game/screens/uiInventorySupervisor.h"
#include "game/screens/uiInventoryWidget.h"
#include "interactive/CInventoryListenerList.h"
#include "resources/DocumentIO.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/CSpriteSceneObject.h"

#include <tinyxml.h>

using namespace GameModulesTest;

namespace
{

/// A regular item prototype showing the variant "inventory", with the flags given as "param" elements.
std::string Regular(const char* id, const std::string& flags = "")
{
    // The flags string lands inside the "item" params. The view resource is the id followed by
    // "-inv", for example "key-inv", which the transfer test later compares with each scene
    // object's resource.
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
    // Only coin gets the stack flag, so a second coin can join an existing pile while a second key
    // cannot.
    const std::string text = "<items>" + Regular("key") +
                             Regular("coin", "<param name=\"stack\" type=\"bool\" value=\"true\"/>") + "</items>" +
                             std::string(4, '\0');
    TiXmlDocument document;
    ParseDocumentText(document, text.c_str());
    // A parse error would leave no root element to load, so the test stops here.
    ASSERT_FALSE(document.Error());
    CItemProtoStorage::Instance()->LoadItems(document.RootElement(), true);
}

// Every test starts with the two prototypes loaded and ends with the inventory and the scripts
// destroyed before the base fixture tears down.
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
        // The inventory and the script objects are destroyed before the base teardown runs.
        DestroyInventoryAndScripts();
        GameModulesFixture::TearDown();
    }
    static CInventory& Inv()
    {
        return *CInventory::Instance();
    }
    /// The game screen's inventory panel, registered and attached.
    uiInventory* AttachInventoryPanel()
    {
        // The panel is registered under the name "inventory", which the Inventory functions look
        // up. A panel of another type under that name gives no rectangles, as the tests below
        // show.
        auto* panel = new uiInventory();
        EXPECT_TRUE(Interfaces()->RegisterInterface(Name("inventory"), panel));
        EXPECT_TRUE(panel->Attach());
        return panel;
    }
    /// "min.x,min.y,max.x,max.y" of a Box2 in a script, "nil" for nil.
    static std::string Rect(const std::string& expression)
    {
        // The box expression is passed into an immediately called Lua function, so a nil box
        // yields nil instead of an indexing error. For example, a box from 1,0 to 79,75 becomes
        // "1,0,79,75".
        return Eval("(function(b) return b and string.format('%g,%g,%g,%g', b.min.x, b.min.y, b.max.x, b.max.y) "
                    "end)(" +
                    expression + ")");
    }
    static std::string Text(const Box2<float>& b)
    {
        char text[128];
        // Uses the same %g format as Rect, so boxes computed in C++ compare as strings with the
        // script's answers.
        std::snprintf(text, sizeof text, "%g,%g,%g,%g", b.min.x, b.min.y, b.max.x, b.max.y);
        return text;
    }

    TestSupport::LogCapture captured;
};

// key is already held and does not stack, so it cannot be added again. coin stacks, so it can. The
// name written as 'COIN' still matches coin, while an empty or unknown name is refused.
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

TEST_F(GameInventoryModuleTest, AnAmendsCountBelowOneIsAScriptError)
{
    // Its setter has nothing to answer with, so the refusal is a script error; the count stays unset.
    EXPECT_NE(Run("amend = Inventory.AmendInfo() amend.count = 0").find("AmendInfo.count: a count below 1 is refused"),
              std::string::npos);
    EXPECT_NE(Run("amend.count = -1").find("AmendInfo.count: a count below 1 is refused"), std::string::npos);
    // 2^32 is rejected by the integer conversion before the setter runs. After all three failed
    // writes the count is still 0.
    EXPECT_NE(Run("amend.count = 2^32").find("whole number from -2147483648 to 2147483647 expected, got 4294967296"),
              std::string::npos);
    ExpectCases({{"amend.count", "0"}});
    EXPECT_EQ(Run("amend.count = 3"), "");
    ExpectCases({{"amend.count", "3"}});
}

TEST_F(GameInventoryModuleTest, ASecondReservationHoldsTheSameStackOrIsRefused)
{
    // AmendInfo(first) copies the item and the count but not the slot, so second starts at -1. The
    // first key reservation takes slot 0, and the second is refused. Both coin reservations are
    // accepted and share one slot.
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

    // PutItem turns first's reservation into a real item in the inventory.
    ExpectCases({{"Inventory.PutItem(first)", "true"}});
    ASSERT_NE(Inv().FindSlot(Name("key")), nullptr);
    // Assigning slot fails with a script error that mentions the property.
    EXPECT_NE(Run("first.slot = 3").find("property"), std::string::npos) << "the slot is read only";
}

// Without a panel, and with a registered panel that is not attached, every slot rectangle is nil.
TEST_F(GameInventoryModuleTest, SlotRectanglesAreNilWhileThePanelIsDetached)
{
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"},
                 {"Inventory.GetSlotBoundsRect()", "nil"},
                 {"Inventory.GetSlotScreenRect(0)", "nil"}});
    AddPanel("inventory");
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"}, {"Inventory.GetSlotBoundsRect()", "nil"}});
}

TEST_F(GameInventoryModuleTest, APanelOtherThanTheSlotStripGivesNoRectangles)
{
    ASSERT_TRUE(AddPanel("inventory")->Attach());
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"},
                 {"Inventory.GetSlotBoundsRect()", "nil"},
                 {"Inventory.GetSlotScreenRect(0)", "nil"}});
}

TEST_F(GameInventoryModuleTest, TheAttachedStripGivesItsSlotsRectangles)
{
    // With a page size of 4 the strip has four cells even though only two items are held.
    Inv().SetPageSize(4);
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 2));
    uiInventory* panel = AttachInventoryPanel();
    const Box2<float> strip = panel->GetSlotStrip()->GetScreenRect();
    ASSERT_GT(strip.max.x - strip.min.x, 0.0f);
    const float left = strip.min.x, top = strip.min.y;
    // A cell's client rectangle is its 80 by 75 bounds with one unit cut from each side
    // horizontally.
    EXPECT_EQ(Rect("Inventory.GetSlotClientRect()"), "1,0,79,75");
    EXPECT_EQ(Rect("Inventory.GetSlotBoundsRect()"), "0,0,80,75");
    // Slot i starts at strip left + 80*i + 1. Slot 1 therefore spans left+81 to left+159, and slot
    // 3 spans left+241 to left+319. Index 4 is past the page and gives nil.
    EXPECT_EQ(Rect("Inventory.GetSlotScreenRect(0)"), Text(Box2<float>(left + 1, top, left + 79, top + 75)));
    EXPECT_EQ(Rect("Inventory.GetSlotScreenRect(1)"), Text(Box2<float>(left + 81, top, left + 159, top + 75)));
    EXPECT_EQ(Rect("Inventory.GetSlotScreenRect(3)"), Text(Box2<float>(left + 241, top, left + 319, top + 75)))
        << "an empty cell of the window has its place";
    ExpectCases({{"Inventory.GetSlotScreenRect(4)", "nil"}});

    // Once the panel is detached the rectangles are nil again.
    ASSERT_TRUE(panel->Detach());
    ExpectCases({{"Inventory.GetSlotClientRect()", "nil"},
                 {"Inventory.GetSlotBoundsRect()", "nil"},
                 {"Inventory.GetSlotScreenRect(0)", "nil"}});
}

TEST_F(GameInventoryModuleTest, ATransferGivesEachAmendObjectOneViewInTheScene)
{
    const CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(Run("T = Inventory.ItemTransfer\n"
                  "key = Inventory.AmendInfo() key.item = 'key' key.count = 1\n"
                  "copy = Inventory.AmendInfo(key)\n"
                  "coin = Inventory.AmendInfo() coin.item = 'coin' coin.count = 2\n"
                  "early = T.Begin()"),
              "");
    // Before the panel is attached, Begin, End and RegisterItem all refuse.
    ExpectCases({{"early", "false"}, {"T.End()", "false"}, {"T.RegisterItem(key)", "false"}});

    AttachInventoryPanel();
    // Registering the same AmendInfo twice keeps one view, while its copy counts as a separate
    // object, so three items result. Begin refuses while a transfer is running, and Expose refuses
    // with nothing registered.
    ASSERT_EQ(Run("began = T.Begin() again = T.Begin()\n"
                  "empty = T.Expose()\n"
                  "a = T.RegisterItem(key) b = T.RegisterItem(key) c = T.RegisterItem(copy) d = T.RegisterItem(coin)\n"
                  "none = T.RegisterItem(nil)\n"
                  "items = T.GetItems()\n"
                  "view = T.GetItemView(key)"),
              "");
    ExpectCases({{"began", "true"},
                 {"again", "false"},
                 {"empty", "false"},
                 {"a and b and c and d", "true"},
                 {"none", "false"},
                 {"#items", "3"},
                 {"items[1] ~= nil and items[2] ~= nil and items[3] ~= nil and items[4] == nil", "true"},
                 {"T.GetItemView(Inventory.AmendInfo())", "nil"},
                 {"T.GetItemView(nil)", "nil"},
                 {"tostring(view.info.item)", "key"},
                 {"view.sceneObject.temporary and view.sceneObject.eternal", "true"},
                 {"view.sceneObject.registered", "false"}});
    // The view keeps the very AmendInfo object it was given, so the count of 7 written through key
    // is seen after the script drops key. copy keeps its own count of 1.
    ASSERT_EQ(Run("key.count = 7 key = nil collectgarbage()"), "");
    ExpectCases(
        {{"view.info.count", "7"}, {"tostring(view.info.item)", "key"}, {"T.GetItemView(copy).info.count", "1"}});
    // The views map each AmendInfo to its view. The view's info points back to the same object,
    // and its scene object's resource is the item name plus "-inv".
    const ItemTransferController::Views& views = ItemTransferController::Instance()->GetViews();
    ASSERT_EQ(views.size(), 3u);
    for (const auto& entry : views)
    {
        SCOPED_TRACE(entry.first->item.str());
        EXPECT_EQ(entry.second->GetInfo().get(), entry.first);
        EXPECT_EQ(entry.second->GetSceneObject()->GetResource(),
                  ResourceName((entry.first->item.str() + "-inv").c_str()));
    }

    // Expose registers one scene object per view, and Hide unregisters all of them.
    ExpectCases({{"T.Expose()", "true"}, {"view.sceneObject.registered", "true"}});
    EXPECT_EQ(registry->GetObjects().size(), 3u);
    ExpectCases({{"T.Hide()", "true"}, {"view.sceneObject.registered", "false"}});
    EXPECT_TRUE(registry->GetObjects().empty());

    // shown keeps a reference to a scene object so it can be checked once its view is gone.
    ASSERT_EQ(Run("items = nil collectgarbage() T.Expose() shown = view.sceneObject"), "");
    ExpectCases({{"T.End()", "true"}, {"#T.GetItems()", "0"}, {"T.Hide()", "true"}});
    // End drops the controller's views, but view is still referenced by the script, so its object
    // stays registered after Hide.
    EXPECT_EQ(registry->GetObjects().size(), 1u) << "the view the script holds stays in the scene";
    ASSERT_EQ(Run("view = nil collectgarbage()"), "");
    EXPECT_TRUE(registry->GetObjects().empty()) << "its last reference went";
    // When the script's last reference to the view is collected, the view's scene object is
    // destroyed with it, and shown now refers to a destroyed object.
    EXPECT_NE(Run("return shown.registered").find("Attempt to use a destroyed object"), std::string::npos);
}

TEST_F(GameInventoryModuleTest, AViewsPictureStaysTheViewsWhateverAScriptWritesOnIt)
{
    CSceneObjectManager* registry = CSceneManager::Instance()->GetObjectManager();
    AttachInventoryPanel();
    ASSERT_EQ(Run("T = Inventory.ItemTransfer T.Begin()\n"
                  "key = Inventory.AmendInfo() key.item = 'key' key.count = 1 T.RegisterItem(key) T.Expose()\n"
                  "picture = T.GetItemView(key).sceneObject\n"
                  "picture.eternal = false removed = RemoveSceneObject(picture)"),
              "");
    ExpectCases({{"removed", "true"}, {"picture.registered", "false"}});
    EXPECT_TRUE(registry->GetObjects().empty());
    // Later Expose and End calls do not bring the removed picture back, and when the view goes it
    // still deletes that picture.
    ASSERT_EQ(Run("T.Expose() T.End() collectgarbage()"), "");
    EXPECT_NE(Run("return picture.registered").find("Attempt to use a destroyed object"), std::string::npos)
        << "the view deleted it as it went";
}

TEST_F(GameInventoryModuleTest, TransferArgumentsOfAnotherTypeMatchNothing)
{
    AttachInventoryPanel();
    ExpectCases({{"Inventory.ItemTransfer.Begin()", "true"}});
    // A table and a string match no overload of RegisterItem or GetItemView, and a script cannot
    // construct an ItemView directly. None of these calls leaves a view in the controller.
    for (const char* call : {"Inventory.ItemTransfer.RegisterItem({})", "Inventory.ItemTransfer.GetItemView('key')"})
        EXPECT_NE(Run(call).find("No matching overload found, candidates:"), std::string::npos) << call;
    EXPECT_NE(Run("Inventory.ItemTransfer.ItemView()").find("This class has no constructor"), std::string::npos)
        << "views come from the controller only";
    EXPECT_TRUE(ItemTransferController::Instance()->GetViews().empty());
}

} // namespace
