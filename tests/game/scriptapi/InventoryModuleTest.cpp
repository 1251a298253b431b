/*
 * Drives the Inventory and HiddenObjectCollect script tables over the real inventory and
 * hidden-object supervisor. Inventory calls mostly queue requests on the inventory. The tests run
 * those requests by ticking the update manager one thirtieth of a second at a time, then read the
 * outcome through the inventory's row, its queue, the item in hand and the hint events drained
 * from the custom event source. One test runs the hall location's script from the data folder
 * twice to compare first and later entries. The hidden-object tests install the supervisor around
 * each test and pump its events between ticks.
 */
#include "PlayModuleFixture.h"

#include "interactive/HintEvents.h"
#include "tasks/CTaskController.h" // complete for CGameTaskManager::Instance
#include "tests/game/play/HiddenObjectFixture.h"
#include "tests/game/play/ItemFixture.h"

#include <fstream>
#include <iterator>

using namespace PlayScriptTest;

namespace
{

// One frame at 30 frames a second; each Tick passes it to UpdateAll.
constexpr float kTick = 1.0f / 30.0f;

// The table Inventory over the real inventory and the test items of the inventory tests.
class InventoryModuleTest : public WithScripts<ItemTest::InventoryFixture>
{
  protected:
    void SetUp() override
    {
        WithScripts::SetUp();
        Inv(); // the inventory's tick comes before the task manager's
        CGameTaskManager::Instance();
    }
    static void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            CUpdateManager::Instance()->UpdateAll(kTick);
    }
    /// The queue as "kind/mode" words (kinds: add 0, remove 1, pick 2...; modes as the task's).
    static std::string Queue()
    {
        std::string text;
        // Each request adds "kind/mode" after a space; a remove queued after an add might read
        // "0/2 1/0".
        for (const Inventory::TaskPtr& request : Inv().GetRequests())
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(request->GetKind())) + "/" +
                    std::to_string(static_cast<int>(request->GetMode()));
        return text;
    }
    /// The hint requests posted so far, as "id dispatcher/prototype/name" words.
    static std::string PostedHints()
    {
        // Draining means each call reports only events posted since the last one, as the hall's
        // second entry shows with "".
        std::string posted;
        SystemEvent* event = nullptr;
        while (CCommonCustomEventSource::Instance()->Poll(&event))
        {
            if (event->type != HintEvents::kCategory)
                continue;
            const auto* request = reinterpret_cast<const HintEvents::HintEvent*>(event->w1);
            posted += (posted.empty() ? "" : " ") + std::to_string(event->w0) + " " + request->dispatcher.str() + "/" +
                      request->prototype.str() + "/" + request->name.str();
        }
        return posted;
    }
    // Bounded at 200 ticks, so a request that never finishes fails the expectation instead of
    // hanging the test.
    static void RunQueue()
    {
        for (int i = 0; i < 200 && !Inv().GetRequests().empty(); ++i)
            Tick();
        EXPECT_TRUE(Inv().GetRequests().empty());
    }
};

// key and coin are already held. Adding key is refused because there is no stacking, and names no
// item defines are invalid; both answer false and queue nothing.
TEST_F(InventoryModuleTest, AddAndRemoveQueueOnlyWhatTheInventoryWouldTake)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 1));
    Take();
    // Refused (held, no stacking) and invalid (no such item) answer false and queue nothing.
    ExpectCases({{"Inventory.AddItem('key')", "false"},
                 {"Inventory.AddItem(Name('nosuch'), 2)", "false"},
                 {"Inventory.AddItem('')", "false"},
                 {"Inventory.RemoveItem('rope')", "false"},
                 {"Inventory.RemoveItem(Name('nosuch'), 1, true)", "false"}});
    EXPECT_EQ(Queue(), "");

    ExpectCases({{"Inventory.AddItem('coin')", "true"},
                 {"Inventory.AddItem(Name('coin'), 2, false)", "true"},
                 {"Inventory.AddItem('rope', true)", "true"}});
    const std::string queued = Queue();
    RunQueue();
    // coin goes 1 + 1 + 2 = 4, and the rope arrives from nothing.
    EXPECT_EQ(Row(), "key:1 coin:4 rope:1") << queued;
    ExpectCases({{"Inventory.RemoveItem('coin', 3)", "true"}, {"Inventory.RemoveItem(Name('rope'), false)", "true"}});
    RunQueue();
    EXPECT_EQ(Row(), "key:1 coin:1");
    ExpectCases({{"Inventory.GetItemCount('coin')", "1"},
                 {"Inventory.GetItemCount(Name('rope'))", "0"},
                 {"Inventory.HasItem('key')", "true"},
                 {"Inventory.HasItem('rope')", "false"}});
}

// With no flag, or with only a count, the form is immediate. A lone false picks in-place, and true
// after a count is immediate again.
TEST_F(InventoryModuleTest, TheFormsChooseImmediateAndInPlaceModes)
{
    ASSERT_TRUE(Run("Inventory.AddItem('coin') Inventory.AddItem('coin', 2) Inventory.AddItem('coin', false) "
                    "Inventory.AddItem(Name('coin'), 1, true)"));
    const auto& requests = Inv().GetRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]->GetMode(), Inventory::ModeOf(Inventory::IMMEDIATE));
    EXPECT_EQ(requests[1]->GetMode(), Inventory::ModeOf(Inventory::IMMEDIATE));
    EXPECT_EQ(requests[2]->GetMode(), Inventory::ModeOf(Inventory::INPLACE));
    EXPECT_EQ(requests[3]->GetMode(), Inventory::ModeOf(Inventory::IMMEDIATE));
    ExpectCases(
        {{"Inventory.Method.NORMAL", "0"}, {"Inventory.Method.INPLACE", "1"}, {"Inventory.Method.IMMEDIATE", "2"}});
}

// Without waiting, a pick of an item that is not held answers false. With waiting it answers true
// and picks once the add has run. A second DropItem finds an empty hand.
TEST_F(InventoryModuleTest, PickWithWaitPicksTheItemOnceAnAddBringsIt)
{
    ExpectCases({{"Inventory.PickItem('key')", "false"},
                 {"Inventory.PickItem('key', false)", "false"},
                 {"Inventory.PickItem(Name('key'), true)", "true"},
                 {"Inventory.GetItemInHand()", "nil"}});
    ASSERT_TRUE(Run("Inventory.AddItem('key')"));
    RunQueue();
    ExpectCases({{"Inventory.GetItemInHand()", "key"},
                 {"Inventory.DropItem()", "true"},
                 {"Inventory.DropItem()", "false"},
                 {"Inventory.PickItem('key')", "true"},
                 {"Inventory.GetItemInHand()", "key"}});
}

// The reserved slot counts toward GetCount, HasItems and IsEmpty, but the item functions do not
// find "lens" in it.
TEST_F(InventoryModuleTest, CountsTakeEverySlotWhileHasItemWantsAnItemSlot)
{
    ExpectCases({{"Inventory.IsEmpty()", "true"}, {"Inventory.HasItems()", "false"}, {"Inventory.GetCount()", "0"}});
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    Inventory::SlotPtr reserved;
    ASSERT_TRUE(Inv().ReserveSlot(reserved));
    reserved->SetName(Name("lens"));
    ExpectCases({{"Inventory.GetCount()", "2"},
                 {"Inventory.HasItems()", "true"},
                 {"Inventory.IsEmpty()", "false"},
                 {"Inventory.HasItem('lens')", "false"},
                 {"Inventory.GetItemCount('lens')", "0"},
                 {"Inventory.ScrollTo('lens')", "false"}});
}

// Setting a variant the item lacks, an empty one, or one for an item that is not held answers
// false. Changing a variant queues no request and tells no listener.
TEST_F(InventoryModuleTest, VariantsAreReadAndSetByName)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 1));
    Take();
    ExpectCases({{"Inventory.GetItemVariant('coin')", "inventory"},
                 {"Inventory.GetItemVariant('key')", "nil"},
                 {"Inventory.SetItemVariant('coin', 'pile')", "true"},
                 {"Inventory.GetItemVariant(Name('coin'))", "pile"},
                 {"Inventory.SetItemVariant('coin', 'nosuch')", "false"},
                 {"Inventory.SetItemVariant('coin', '')", "false"},
                 {"Inventory.SetItemVariant('key', 'pile')", "false"},
                 {"Inventory.SetItemVariant(Name('coin'), Name('inventory'))", "true"}});
    EXPECT_TRUE(Inv().GetRequests().empty());
    EXPECT_EQ(Take(), ItemTest::Log{}) << "no listener is told";
}

// With a page of 2 over 5 items, the window moves through 0, 1, 3, 2, 1; ScrollBackward(0) still
// steps back by one. Unlocking answers false both times, and ScrollTo('lantern') brings the last
// index to 4.
TEST_F(InventoryModuleTest, ScrollFunctionsMoveTheWindowEvenWhileLocked)
{
    Inv().SetPageSize(2);
    for (const char* id : {"key", "rope", "hook", "map", "lantern"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    ASSERT_TRUE(Run("Inventory.ScrollTo('key')"));
    ASSERT_EQ(Inv().GetFirst(), 0);
    ExpectCases({{"Inventory.ScrollLock(true)", "true"}});
    ASSERT_TRUE(Run("Inventory.ScrollForward()"));
    EXPECT_EQ(Inv().GetFirst(), 1);
    ASSERT_TRUE(Run("Inventory.ScrollForward(2)"));
    EXPECT_EQ(Inv().GetFirst(), 3);
    ASSERT_TRUE(Run("Inventory.ScrollBackward()"));
    EXPECT_EQ(Inv().GetFirst(), 2);
    ASSERT_TRUE(Run("Inventory.ScrollBackward(0)"));
    EXPECT_EQ(Inv().GetFirst(), 1);
    ExpectCases({{"Inventory.ScrollLock(false)", "false"},
                 {"Inventory.ScrollLock(false)", "false"},
                 {"Inventory.ScrollTo(Name('lantern'))", "true"}});
    EXPECT_EQ(Inv().GetLast(), 4);
}

TEST_F(InventoryModuleTest, ArgumentsFittingNoFormRaiseAScriptError)
{
    for (const char* call : {"Inventory.AddItem(1)", "Inventory.SetItemVariant('coin', Name('pile'))",
                             "Inventory.PickItem('key', 1)", "Inventory.ScrollLock()"})
    {
        SCOPED_TRACE(call);
        EXPECT_FALSE(Run(call));
        EXPECT_NE(m_error.find("No matching overload found, candidates:"), std::string::npos) << m_error;
    }
    EXPECT_TRUE(Inv().GetRequests().empty());
}

// 0, -1 and the lowest whole number are refused with false. 2^32+1, -(2^32-1), 1.5 and NaN are not
// whole numbers in the int range and raise "bad argument #2". The fragment "Item' (" matches both
// AddItem and RemoveItem.
TEST_F(InventoryModuleTest, CountsBelowOneAreRefusedAndNumbersThatAreNoCountRaiseAScriptError)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 2));
    Take();
    ExpectCases({{"Inventory.AddItem('coin', 0)", "false"},
                 {"Inventory.AddItem('coin', -1)", "false"},
                 {"Inventory.AddItem(Name('coin'), -2147483648, true)", "false"},
                 {"Inventory.RemoveItem('coin', 0)", "false"},
                 {"Inventory.RemoveItem(Name('coin'), -1, false)", "false"}});
    for (const char* call : {"Inventory.AddItem('coin', 4294967297)", "Inventory.AddItem('coin', -4294967295)",
                             "Inventory.AddItem(Name('coin'), 1.5, true)", "Inventory.RemoveItem('coin', 0/0)"})
    {
        SCOPED_TRACE(call);
        EXPECT_FALSE(Run(call));
        EXPECT_NE(m_error.find("bad argument #2 to '"), std::string::npos) << m_error;
        EXPECT_NE(m_error.find("Item' (whole number from -2147483648 to 2147483647 expected, got "), std::string::npos)
            << m_error;
    }
    // Nothing was queued by the failing calls, so coin stays at 2.
    EXPECT_EQ(Queue(), "");
    RunQueue();
    EXPECT_EQ(Row(), "coin:2");
}

TEST_F(InventoryModuleTest, TheHallGivesTheStartingItemsOnItsFirstEntryOnly)
{
    // An empty result means the file could not be read, which the next assertion stops on.
    std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/zr1/locations/hall/hall.lua");
    const std::string hall((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(hall.empty());
    ASSERT_TRUE(Run(hall)) << m_error;
    EXPECT_EQ(Inv().GetRequests().size(), 5u) << "four adds and the pick";
    RunQueue();
    EXPECT_EQ(Row(), "rope:1 hook:1 coin:3 lens:1");
    EXPECT_EQ(Inv().GetHand(), Controller("lens"));
    EXPECT_EQ(PostedHints(), "5 /hint/helper/welcome/hint/helper/welcome");

    // The second run is the location's second entry: it gives no items and posts no hint.
    ASSERT_TRUE(Run(hall)) << m_error;
    EXPECT_TRUE(Inv().GetRequests().empty()) << "a second entry gives nothing";
    EXPECT_EQ(PostedHints(), "");
    // ActivateLocation becomes an empty function before HallDoor runs, so anything HallDoor does
    // through it has no effect here.
    ASSERT_TRUE(Run("ActivateLocation = function() end HallDoor('hall-door', 0, 0, 1)")) << m_error;
    EXPECT_EQ(PostedHints(), "7 hint/dispatcher/helper// 6 hint/dispatcher/hintbar//hint/hall/door");
}

// HiddenObjectCollect over the hidden-object supervisor and its real controllers.
class HiddenObjectCollectModuleTest : public WithScripts<HiddenObjectTest::HiddenObjectFixture>
{
  protected:
    // The supervisor is installed after the base SetUp and uninstalled before the base TearDown.
    void SetUp() override
    {
        WithScripts::SetUp();
        CHiddenObjectSupervisor::Install();
    }
    void TearDown() override
    {
        CHiddenObjectSupervisor::Uninstall();
        WithScripts::TearDown();
    }
};

// Nothing can be collected before the location is entered. An active object is collected only with
// force, and repeating a forced collection still answers true. An object set to Collectable is
// collected without force.
TEST_F(HiddenObjectCollectModuleTest, ScriptsCollectListedObjectsAndForceOthers)
{
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    ExpectCases({{"HiddenObjectCollect('cup.item', true)", "false"}, {"HiddenObjectCollect('cup.item')", "false"}});
    Enter("study");
    Tick();
    Pump();
    // Earlier events are discarded, so the final check sees only those that follow the
    // collections.
    events.Take();
    ASSERT_EQ(StatusOf(ControllerOf(cup)), HiddenObjectStatus::Active);
    ExpectCases({{"HiddenObjectCollect('cup.item.hiddenobject')", "false"},
                 {"HiddenObjectCollect(Name('cup.item'), false)", "false"},
                 {"HiddenObjectCollect('nothing', true)", "false"}});
    EXPECT_EQ(StatusOf(ControllerOf(cup)), HiddenObjectStatus::Active);
    ExpectCases({{"HiddenObjectCollect('cup.item', true)", "true"}, {"HiddenObjectCollect('cup.item', true)", "true"}});
    EXPECT_EQ(StatusOf(ControllerOf(cup)), HiddenObjectStatus::Collected);
    ControllerOf(vase)->SetStatus(HiddenObjectStatus::Collectable);
    ExpectCases({{"HiddenObjectCollect(Name('vase.item.hiddenobject'))", "true"}});
    Pump();
    EXPECT_EQ(events.Take(), (HiddenObjectTest::Log{"22:5", "22:4", "22:5"}));
}

// The cup is forced before it was ever activated and the vase after its activation. Once both are
// detached, the loop ticks up to 60 times and stops on the event line the test treats as
// completion.
TEST_F(HiddenObjectCollectModuleTest, AForcedCollectionOfANeverActivatedObjectLetsTheLocationComplete)
{
    const CComponentPtr cup = Add("cup", "cup");
    const CComponentPtr vase = Add("vase", "vase");
    Enter("study");
    ExpectCases({{"HiddenObjectCollect('cup.item', true)", "true"}}); // before any activation
    Pump();
    Tick();
    Pump();
    ASSERT_EQ(StatusOf(ControllerOf(vase)), HiddenObjectStatus::Active);
    ExpectCases({{"HiddenObjectCollect('vase.item', true)", "true"}});
    Pump();
    // The list view takes found objects out of the scene.
    Hidden(cup)->Detach();
    Hidden(vase)->Detach();
    events.Take();
    bool complete = false;
    for (int i = 0; i < 60 && !complete; ++i)
    {
        Tick();
        Pump();
        for (const std::string& line : events.Take())
            complete = complete || line == "22:6";
    }
    EXPECT_TRUE(complete);
    // Asserted so that back() is never read from an empty log.
    ASSERT_FALSE(scene.log.empty());
    EXPECT_EQ(scene.log.back(), "complete study");
}

} // namespace
