// The inventory model: adding, stacking and removing, the hand, combinations, the visible window, amends, clearing,
// and the saved inventory.
#include "ItemFixture.h"

#include "core/CParamValue.h"
#include "core/SettingsSection.h"
#include "game/hiddenobjects/GamePlayEntryPoints.h"
#include "game/inventory/ItemProtoParams.h"
#include "game/locations/CLocationManager.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameStateHooks.h"
#include "scene/CGameManagerListenerHub.h"

#include <algorithm>

using namespace ItemTest;
using Inventory::SlotKind;

namespace
{

using InventoryTest = InventoryFixture;

// The model's cases one after another on one inventory: each step's answer, the row after it and what the
// listeners were told.
TEST_F(InventoryTest, TheModelsCasesInOneTable)
{
    struct Step
    {
        const char* label;
        // Runs the step and returns its answer; every step acts on the same inventory, so the
        // order of the table matters.
        std::function<bool()> change;
        bool result;
        const char* row; // null: not looked at
        Log told;
    };
    // Returns a closure that copies the id and count, so every table entry owns the values it was
    // built with.
    const auto add = [](const char* id, uint32_t count) { return [=] { return Inv().AddItemNow(Name(id), count); }; };
    const auto remove = [](const char* id, uint32_t count) {
        return [=] { return Inv().RemoveItemNow(Name(id), count); };
    };
    // Puts a note in the hand and then tells each kept location listener; the step passes when the
    // hand is empty afterwards.
    const auto locations = [](bool activated) {
        return [=] {
            Inv().PickItemByName(Name("note"));
            // Iterates over a copy, so a listener that changes the kept list during its call
            // cannot invalidate the loop.
            for (CLocationManagerListener* listener :
                 std::vector<CLocationManagerListener*>(CGameManagerListenerHub::KeptLocationListeners()))
            {
                if (activated)
                    listener->OnLocationActivated(Name("hall"));
                else
                    listener->OnLocationLeaving(Name("hall"));
            }
            return Inv().GetHand() == nullptr;
        };
    };
    // Worked through in order: 5 coins, minus 2 leaves 3, plus 2 makes 5, and an add of count 0
    // makes 6. A check of count 0 sees the whole stack go, yet a removal of count 0 takes only one
    // (6 to 5). A non-numerical pebble stays at 1. A held key refuses a second add, while notes
    // take a new slot each time.
    const Step steps[] = {
        {"a stack of 5", add("coin", 5), true, "coin:5", {"added coin 5"}},
        {"2 of 5 removed", remove("coin", 2), true, "coin:3", {"removed coin 3"}},
        {"2 more", add("coin", 2), true, "coin:5", {"added coin 5"}},
        {"count 0 adds one", add("coin", 0), true, "coin:6", {"added coin 6"}},
        {"a check of count 0 sees the slot go",
         [] { return Inv().CheckRemoveItem(Name("coin"), 0) == Inventory::REMOVE_SLOT; },
         true,
         "coin:6",
         {}},
        {"while count 0 removes one", remove("coin", 0), true, "coin:5", {"removed coin 5"}},
        {"5 of 5 removed", remove("coin", 5), true, "", {"removed coin 0"}},
        {"not numerical", add("pebble", 5), true, "pebble:1", {"added pebble 1"}},
        {"stacks, staying at one", add("pebble", 3), true, "pebble:1", {"added pebble 1"}},
        {"a plain item", add("key", 1), true, "pebble:1 key:1", {"added key 1"}},
        {"refused when held", [] { return Inv().CheckAddItem(Name("key")) == Inventory::REFUSED; }, true, nullptr, {}},
        {"so not added", add("key", 1), false, "pebble:1 key:1", {}},
        {"a duplicate", add("note", 1), true, "pebble:1 key:1 note:1", {"added note 1"}},
        {"held again", [] { return Inv().CheckAddItem(Name("note")) == Inventory::NEW; }, true, nullptr, {}},
        {"in a second slot", add("note", 1), true, "pebble:1 key:1 note:1 note:1", {"added note 1"}},
        {"the hand dropped first",
         [] { return Inv().PickItemByName(Name("key")) && Inv().RemoveItemNow(Name("key"), 1); },
         true,
         "pebble:1 note:1 note:1",
         {"picked key", "dropped key", "removed key 1"}},
        {"a location activated", locations(true), true, nullptr, {"picked note", "dropped note"}},
        {"a location left", locations(false), true, nullptr, {"picked note", "dropped note"}},
        {"a freed slot reused",
         [] {
             // Clearing the controller frees the pebble's slot in place, so the rope fills it
             // instead of growing the row.
             Inv().FindSlot(Name("pebble"))->SetController(nullptr);
             return Inv().AddItemNow(Name("rope"), 1);
         },
         true,
         "rope:1 note:1 note:1",
         {"added rope 1"}},
        {"12 slots, ScrollTo (10)",
         [] {
             // The row holds 3 slots here; nine more notes make 12, which accounts for the nine
             // "added note 1" notices.
             Inv().SetPageSize(8);
             while (Inv().GetSlotCount() < 12)
                 Inv().AddItemNow(Name("note"), 1);
             Inv().ScrollTo(0);
             // With 8 slots to a page, bringing slot 10 into view puts the window at 4 to 11, the
             // end of the row.
             return Inv().ScrollTo(10) && Inv().GetFirst() == 4 && Inv().GetLast() == 11;
         },
         true, nullptr, Log(9, "added note 1")},
        {"ScrollForward at the end, silent",
         [this] { return Watched([] { return Inv().ScrollForward(0); }); },
         false,
         nullptr,
         {}},
        {"an unmatched ScrollLock (false)",
         [this] { return Watched([] { return Inv().ScrollLock(false) || Inv().GetLockCount() != 0; }); },
         false,
         nullptr,
         {}},
        {"Assemble without consent",
         [] { return Inv().AddItemNow(Name("map"), 1) && Inv().Assemble(Controller("map")); },
         false,
         nullptr,
         {"added map 1", "assemble? map"}},
    };
    // Each step is traced by its label, so a failure names the step.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(step.change(), step.result);
        if (step.row)
        {
            EXPECT_EQ(Row(), step.row);
        }
        EXPECT_EQ(Take(), step.told);
    }
}

TEST_F(InventoryTest, ChecksTellWhatAnAddOrARemoveWouldDo)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 5));
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("pebble"), 1));
    struct Case
    {
        const char* id;
        uint32_t count;
        Inventory::AddResult add;
        Inventory::RemoveResult remove;
    };
    // Count 0 is checked as the whole stack (REMOVE_SLOT), for a non-numerical pebble too. A key
    // already held refuses an add. An unknown or empty id is INVALID to add and removes nothing.
    const Case cases[] = {
        {"coin", 2, Inventory::STACK, Inventory::REMOVE_PART},
        {"coin", 5, Inventory::STACK, Inventory::REMOVE_SLOT},
        {"coin", 0, Inventory::STACK, Inventory::REMOVE_SLOT},
        {"pebble", 0, Inventory::STACK, Inventory::REMOVE_SLOT},
        {"key", 1, Inventory::REFUSED, Inventory::REMOVE_SLOT},
        {"note", 1, Inventory::NEW, Inventory::REMOVE_NOTHING},
        {"nothing", 1, Inventory::INVALID, Inventory::REMOVE_NOTHING},
        {"", 1, Inventory::INVALID, Inventory::REMOVE_NOTHING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.count));
        EXPECT_EQ(Inv().CheckAddItem(Name(c.id), c.count), c.add);
        EXPECT_EQ(Inv().CheckRemoveItem(Name(c.id), c.count), c.remove);
    }
    // The checks changed nothing: the coin keeps its 5 and its inventory variant, and an item that
    // is not held has no variant.
    EXPECT_EQ(Inv().GetItemCount(Name("coin")), 5u);
    EXPECT_EQ(Inv().GetItemVariant(Name("coin")), Name("inventory"));
    EXPECT_EQ(Inv().GetItemVariant(Name("note")), Name());
}

TEST_F(InventoryTest, TheHandIsDroppedBeforeItsItemGoesAndWhenLocationsChange)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 1));
    Take();
    EXPECT_FALSE(Inv().DropItem()) << "nothing in the hand";
    ASSERT_TRUE(Inv().PickItemByName(Name("key")));
    EXPECT_TRUE(Controller("key")->IsInHand());
    // Picking the item already in the hand answers true and tells nobody.
    EXPECT_TRUE(Inv().PickItem(Inv().GetHand())) << "the hand already";
    ASSERT_TRUE(Inv().PickItemByName(Name("coin")));
    EXPECT_FALSE(Controller("key")->IsInHand());
    EXPECT_EQ(Take(), (Log{"picked key", "dropped key", "picked coin"}));

    // Removing the held coin empties the hand first, so "dropped coin" comes before "removed coin
    // 0".
    ASSERT_TRUE(Inv().RemoveItemNow(Name("coin"), 1));
    EXPECT_EQ(Take(), (Log{"dropped coin", "removed coin 0"}));
    EXPECT_EQ(Inv().GetHand(), nullptr);
    EXPECT_FALSE(Inv().PickItemByName(Name("coin")));
    EXPECT_FALSE(Inv().PickItem(nullptr)) << "an empty hand is no pick";

    // The inventory listens to the location manager (through the game's listener hub): an activated location and
    // one being left each empty the hand.
    const auto& listeners = CGameManagerListenerHub::KeptLocationListeners();
    // The inventory is kept as a location listener exactly once; a second registration would
    // deliver every event twice.
    ASSERT_EQ(std::count(listeners.begin(), listeners.end(), &Inv()), 1);
    for (const bool activated : {true, false})
    {
        ASSERT_TRUE(Inv().PickItemByName(Name("key")));
        // The listener list is copied before the calls, as in the table above.
        for (CLocationManagerListener* listener : std::vector<CLocationManagerListener*>(listeners))
        {
            if (activated)
                listener->OnLocationActivated(Name("hall"));
            else
                listener->OnLocationLeaving(Name("hall"));
        }
        EXPECT_EQ(Inv().GetHand(), nullptr);
        EXPECT_EQ(Take(), (Log{"picked key", "dropped key"}));
    }
    EXPECT_EQ(Row(), "key:1");
}

// The hand changes before the listeners are told: a listener that takes another item when one is dropped has the
// last word, and one item at most is ever flagged as held.
TEST_F(InventoryTest, AListenerThatPicksFromANoticeLeavesOneItemHeld)
{
    class Picker : public CInventoryListener
    {
      public:
        void OnItemDropped(const IInventoryEntryPtr& entry) override
        {
            // Picking the rope from inside the drop notice re-enters the inventory while it is
            // still handling a pick or a drop.
            if (entry && entry->GetItemId() == Name("key"))
                CInventory::Instance()->PickItemByName(Name("rope"));
        }
    } picker;
    for (const char* id : {"key", "coin", "rope"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    ASSERT_TRUE(Inv().PickItemByName(Name("key")));
    CInventory::AddListener(&picker);
    Take();
    // Counts the slots whose item is flagged as held; every slot here holds an item, so
    // GetController is never null.
    const auto heldCount = [] {
        return std::count_if(Inv().GetSlots().begin(), Inv().GetSlots().end(),
                             [](const Inventory::SlotPtr& slot) { return slot->GetController()->IsInHand(); });
    };

    // The coin's pick drops the key, the picker then picks the rope, and the rope ends up in the
    // hand.
    EXPECT_TRUE(Inv().PickItemByName(Name("coin")));
    EXPECT_EQ(heldCount(), 1);
    EXPECT_EQ(Inv().GetHand(), Controller("rope")) << "the listener's pick came after the coin's";
    EXPECT_TRUE(Controller("rope")->IsInHand());
    // The coin's pick was overtaken by the listener's pick of the rope, so its notice is not sent.
    EXPECT_EQ(Take(), (Log{"dropped key", "dropped coin", "picked rope"})) << "no pick of the coin told after its drop";

    // The same through a drop: the key back in the hand, then dropped.
    ASSERT_TRUE(Inv().PickItemByName(Name("key")));
    Take();
    EXPECT_TRUE(Inv().DropItem());
    EXPECT_EQ(heldCount(), 1);
    EXPECT_EQ(Inv().GetHand(), Controller("rope"));
    EXPECT_EQ(Take(), (Log{"dropped key", "picked rope"}));
    CInventory::RemoveListener(&picker);
}

TEST_F(InventoryTest, CombinationsAreNoticesThatNeedTheFlagsAndAConsent)
{
    for (const char* id : {"rope", "hook", "key", "map", "lantern"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    Take();
    ASSERT_TRUE(Inv().PickItemByName(Name("rope")));
    // The rope does not combine with the key, and a missing second item is refused.
    EXPECT_FALSE(Inv().Combine(Controller("rope"), Controller("key")));
    EXPECT_FALSE(Inv().Combine(Controller("rope"), nullptr));
    EXPECT_TRUE(Inv().Combine(Inv().GetHand(), Controller("hook"))) << "the hand itself, passed by reference";
    // Combining drops the hand first and then tells the combination.
    EXPECT_EQ(Take(), (Log{"picked rope", "dropped rope", "combine rope hook"}));

    // Without a listener's consent nothing is assembled.
    ASSERT_TRUE(Inv().PickItemByName(Name("map")));
    Take();
    EXPECT_FALSE(Inv().Assemble(Controller("map")));
    // The map has no disassemble flag, so the listeners are not even asked.
    EXPECT_FALSE(Inv().Disassemble(Controller("map"))) << "no disassemble flag: not even asked";
    EXPECT_EQ(Take(), (Log{"assemble? map"}));
    EXPECT_EQ(Inv().GetHand(), Controller("map")) << "nothing changed";
    recorder.allowAll = true;
    EXPECT_TRUE(Inv().Assemble(Controller("map")));
    EXPECT_TRUE(Inv().Disassemble(Controller("lantern")));
    // The key cannot be assembled, and the listeners are not asked.
    EXPECT_FALSE(Inv().Assemble(Controller("key")));
    EXPECT_EQ(Take(),
              (Log{"assemble? map", "dropped map", "assemble map", "disassemble? lantern", "disassemble lantern"}));
    // Assembling and disassembling only tell the listeners; the row itself does not change.
    EXPECT_EQ(Row(), "rope:1 hook:1 key:1 map:1 lantern:1") << "the listeners do the work";
}

TEST_F(InventoryTest, TheWindowScrollsWithinTheRow)
{
    Inv().SetPageSize(8);
    for (const char* id : {"coin", "key", "rope"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    // Three slots fit on a page of 8, so the window is 0 to 2 and cannot scroll.
    EXPECT_EQ(Inv().GetFirst(), 0);
    EXPECT_EQ(Inv().GetLast(), 2);
    EXPECT_EQ(Inv().GetVisibleCount(), 3u);
    EXPECT_FALSE(Inv().CanScrollForward(0));
    EXPECT_FALSE(Inv().ScrollForward(0));

    // Twelve slots: notes held twelve times over.
    Inv().Clear();
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(Inv().AddItemNow(Name("note"), 1));
    ASSERT_TRUE(Inv().ScrollTo(0));
    ASSERT_EQ(Inv().GetFirst(), 0);
    ASSERT_EQ(Inv().GetLast(), 7);
    // Bringing slot 10 into view on a page of 8 puts the window at 4 to 11.
    EXPECT_TRUE(Inv().ScrollTo(10));
    EXPECT_EQ(Inv().GetFirst(), 4);
    EXPECT_EQ(Inv().GetLast(), 11);
    EXPECT_TRUE(Inv().ScrollTo(6)) << "in view: nothing moves";
    EXPECT_EQ(Inv().GetFirst(), 4);

    // At the end of the row a step forward is refused and tells nobody.
    recorder.recordChanges = true;
    Take();
    EXPECT_FALSE(Inv().CanScrollForward(0));
    EXPECT_FALSE(Inv().ScrollForward(0));
    EXPECT_EQ(Take(), Log{});
    // Three slots back from 4 puts the window at 1 to 8.
    EXPECT_TRUE(Inv().ScrollBackward(3));
    EXPECT_EQ(Inv().GetFirst(), 1);
    EXPECT_EQ(Inv().GetLast(), 8);
    EXPECT_EQ(Take(), Log{"changed"});
    // Targets outside the row are clamped rather than refused.
    EXPECT_TRUE(Inv().ScrollTo(-50)) << "clamped to the start";
    EXPECT_EQ(Inv().GetFirst(), 0);
    EXPECT_TRUE(Inv().ScrollTo(INT32_MAX)) << "clamped to the end";
    EXPECT_EQ(Inv().GetLast(), 11);
    Take();

    // The scroll lock: an unmatched unlock is refused; while locked nothing can scroll, though Scroll still moves.
    EXPECT_FALSE(Inv().ScrollLock(false));
    EXPECT_EQ(Inv().GetLockCount(), 0u);
    EXPECT_EQ(Take(), Log{});
    EXPECT_TRUE(Inv().ScrollLock(true));
    EXPECT_TRUE(Inv().ScrollLock(true));
    EXPECT_FALSE(Inv().CanScrollBackward(1));
    // CanScrollBackward answers false while locked, yet ScrollBackward still moves the window.
    EXPECT_TRUE(Inv().ScrollBackward(1));
    EXPECT_TRUE(Inv().ScrollLock(false)) << "still held once";
    EXPECT_FALSE(Inv().ScrollLock(false));
    EXPECT_TRUE(Inv().CanScrollBackward(1));
    EXPECT_EQ(Take(), (Log{"changed", "changed", "changed", "changed", "changed"}));

    // A smaller page shows fewer slots; page size 0 means 4.
    Inv().SetPageSize(0);
    EXPECT_EQ(Inv().GetPageSize(), 4u);
    EXPECT_EQ(Inv().GetVisibleCount(), 4u);
    EXPECT_EQ(Inv().GetLast() - Inv().GetFirst(), 3);
}

TEST_F(InventoryTest, AFreedSlotIsTakenBeforeTheRowGrows)
{
    for (const char* id : {"coin", "key", "rope"})
        ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
    // The version changes only when slot indices move; filling a freed slot leaves it as it was.
    const uint32_t version = Inv().GetVersion();
    const Inventory::SlotPtr keySlot = Inv().FindSlot(Name("key"));
    keySlot->SetController(nullptr);
    EXPECT_EQ(keySlot->GetKind(), SlotKind::Free);
    // The hook takes the key's freed slot in the middle of the row.
    ASSERT_TRUE(Inv().AddItemNow(Name("hook"), 1));
    EXPECT_EQ(Row(), "coin:1 hook:1 rope:1");
    EXPECT_EQ(Inv().FindSlot(Name("hook")), keySlot);
    EXPECT_EQ(Inv().GetVersion(), version) << "no index moved";
    // The key's slot went to the hook, so the key grows the row and changes the version.
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    EXPECT_EQ(Row(), "coin:1 hook:1 rope:1 key:1");
    EXPECT_NE(Inv().GetVersion(), version);
}

// Decision: a failed add gives back the slot it took, instead of leaving a nameless reserved cell for good.
TEST_F(InventoryTest, AFailedAddGivesItsSlotBack)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    Take();
    // Three failures and a success: an item with no inventory variant, an item whose type has no
    // creator, and an unknown variant all fail, while a stack restores onto its slot with the
    // unknown variant ignored (1 + 1 coins).
    EXPECT_FALSE(Inv().AddItemNow(Name("ghost"), 1)) << "no inventory variant";
    EXPECT_FALSE(Inv().AddItemNow(Name("odd"), 1)) << "no creator for its type";
    EXPECT_FALSE(Inv().RestoreItem(Name("lens"), Name("huge"), 1)) << "an unknown variant";
    EXPECT_TRUE(Inv().RestoreItem(Name("coin"), Name("huge"), 1)) << "a stack restores onto its slot";
    EXPECT_EQ(Row(), "coin:2 key:1") << "no reserved cell left behind";
    EXPECT_EQ(Take(), Log{});

    const Inventory::SlotPtr freed = Inv().FindSlot(Name("coin"));
    freed->SetController(nullptr);
    // The failed add had taken the freed slot and gives it back; "-" in the row is a free slot.
    EXPECT_FALSE(Inv().AddItemNow(Name("ghost"), 1));
    EXPECT_EQ(freed->GetKind(), SlotKind::Free) << "a free slot taken for it is free again";
    EXPECT_EQ(Row(), "- key:1");
}

// Decision: Clear tells OnItemRemoved only of slots that hold an item.
TEST_F(InventoryTest, ClearTellsOfTheItemsOnly)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 3));
    Inventory::SlotPtr reserved;
    ASSERT_TRUE(Inv().ReserveSlot(reserved));
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("rope"), 1));
    Inv().FindSlot(Name("key"))->SetController(nullptr);
    ASSERT_TRUE(Inv().PickItemByName(Name("rope")));
    // In the row, "+" is the reserved slot and "-" the freed one; neither holds an item.
    EXPECT_EQ(Row(), "coin:3 + - rope:1");
    Take();
    Inv().Clear();
    // The hand is dropped first, then only the two slots that hold items are reported removed.
    EXPECT_EQ(Take(), (Log{"dropped rope", "removed coin 3", "removed rope 1"}));
    EXPECT_EQ(Inv().GetSlotCount(), 0u);
    EXPECT_EQ(Inv().GetLast(), -1);
}

TEST_F(InventoryTest, AnAmendReservesItsSlotAndPutsTheItemThere)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 2));
    Take();

    // Count 0 becomes 1 and the empty variant becomes the item's inventory variant; the reserved
    // slot is appended at index 1, shown as "+lens".
    Inventory::AmendInfo lens(Name("lens"), Name(), 0);
    ASSERT_TRUE(Inv().PrepareAmend(lens));
    EXPECT_EQ(lens.variant, Name("lens-inventory")) << "the inventory variant";
    EXPECT_EQ(lens.count, 1u);
    EXPECT_EQ(lens.slot.GetIndex(), 1);
    EXPECT_EQ(Row(), "coin:2 +lens");
    EXPECT_EQ(Inv().CheckAmend(lens), Inventory::REFUSED) << "the reserved slot counts as held";
    EXPECT_EQ(Inv().CheckAddItem(Name("lens")), Inventory::NEW) << "an add does not see reserved slots";

    Inventory::AmendInfo coin(Name("coin"), Name(), 3);
    ASSERT_TRUE(Inv().PrepareAmend(coin));
    // An amend onto an existing stack gets no variant, so the stack keeps showing the one it has.
    EXPECT_EQ(coin.variant, Name()) << "a stack keeps the variant it shows";
    EXPECT_EQ(coin.slot.GetIndex(), 0);

    Inventory::AmendInfo stack(Name("coin"), Name("inventory"), 2);
    ASSERT_TRUE(Inv().PrepareAmend(stack));
    // Putting 2 onto the stack of 2 gives 4, told as a single add.
    EXPECT_TRUE(Inv().PutItem(stack)) << "onto the stack";
    EXPECT_EQ(Row(), "coin:4 +lens");
    EXPECT_EQ(Take(), Log{"added coin 4"});

    // Slot records follow their slot when the row changes.
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    // Removing slot 0 shifts the lens's reserved slot from index 1 to 0, and the record follows
    // it.
    ASSERT_TRUE(Inv().RemoveSlot(Inv().GetSlotAt(0)));
    Take();
    EXPECT_EQ(lens.slot.GetIndex(), 0);
    EXPECT_TRUE(Inv().PutItem(lens));
    EXPECT_EQ(Row(), "lens:1 key:1");
    EXPECT_EQ(Inv().GetItemVariant(Name("lens")), Name("lens-inventory"));
    EXPECT_EQ(Take(), Log{"added lens 1"});
    // The stack's slot has left the row: the count is refused rather than put where nobody sees it.
    EXPECT_FALSE(Inv().PutItem(coin));
    EXPECT_EQ(Take(), Log{});

    // A slot that has left the row takes no item: it would never be seen again.
    Inventory::AmendInfo rope(Name("rope"), Name(), 1);
    ASSERT_TRUE(Inv().PrepareAmend(rope));
    // Clear empties the row after the rope's slot was reserved, so that slot is gone too.
    Inv().Clear();
    Take();
    EXPECT_FALSE(Inv().PutItem(rope));
    EXPECT_EQ(Take(), Log{});
    Inventory::AmendInfo unknown(Name("nothing"), Name(), 1);
    // An unknown item cannot be prepared.
    EXPECT_FALSE(Inv().PrepareAmend(unknown));
}

// A thing handed over through an amend (the item-transfer dialog's way) is in the strip's window at once: the
// slot held for it as soon as it is held, the thing when it is put there, whether the row had room on the page
// (the window grows) or not (the window moves to it).
TEST_F(InventoryTest, AnAmendedThingComesIntoTheWindowAtOnce)
{
    struct Case
    {
        uint32_t pageSize;
        int32_t first;
        int32_t last;
    };
    // Four items and a key amend: on a page of 8 the window grows to 0 to 4; on a page of 4 it
    // moves to 1 to 4.
    for (const Case& c : {Case{8, 0, 4}, Case{4, 1, 4}})
    {
        SCOPED_TRACE(c.pageSize);
        Inv().Clear();
        Inv().SetPageSize(c.pageSize);
        for (const char* id : {"coin", "rope", "hook", "lens"})
            ASSERT_TRUE(Inv().AddItemNow(Name(id), 1));
        ASSERT_TRUE(Inv().ScrollTo(0));
        ASSERT_EQ(Inv().GetFirst(), 0);
        ASSERT_EQ(Inv().GetLast(), 3);

        Inventory::AmendInfo key(Name("key"), Name(), 1);
        ASSERT_TRUE(Inv().PrepareAmend(key));
        ASSERT_EQ(key.slot.GetIndex(), 4);
        EXPECT_EQ(Inv().GetFirst(), c.first) << "the held slot is in view";
        EXPECT_EQ(Inv().GetLast(), c.last);

        // Scrolls back to the start so that PutItem has to bring the key into view once more.
        ASSERT_TRUE(Inv().ScrollTo(0));
        recorder.recordChanges = true;
        Take();
        ASSERT_TRUE(Inv().PutItem(key));
        EXPECT_EQ(Row(), "coin:1 rope:1 hook:1 lens:1 key:1");
        EXPECT_EQ(Inv().GetFirst(), c.first) << "the thing is in view";
        EXPECT_EQ(Inv().GetLast(), c.last);
        EXPECT_EQ(Inv().GetVisibleCount(), c.pageSize == 8 ? 5u : 4u);
        const Log told = Take();
        EXPECT_NE(std::find(told.begin(), told.end(), "added key 1"), told.end());
        if (c.pageSize == 4)
        {
            // On the short page the window moves before the add is told.
            EXPECT_EQ(told.front(), "changed") << "the strip hears of the moved window before the thing";
        }
        recorder.recordChanges = false;

        // Onto a stack (out of view on the short page): the stack comes into view.
        Inventory::AmendInfo coins(Name("coin"), Name(), 3);
        ASSERT_TRUE(Inv().PrepareAmend(coins));
        // Slot 4 in view moves the short page to 1 to 4, away from the coin at 0; PutItem must
        // bring the window back to 0.
        ASSERT_TRUE(Inv().ScrollTo(4));
        ASSERT_TRUE(Inv().PutItem(coins));
        EXPECT_EQ(Inv().GetItemCount(Name("coin")), 4u);
        EXPECT_EQ(Inv().GetFirst(), 0);
    }
}

TEST_F(InventoryTest, AnAmendRecordLivesUntilItsLastOwnerLetsGo)
{
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    const Inventory::SlotPtr slot = Inv().FindSlot(Name("key"));
    // The slot's count with only the inventory holding it, the baseline for the counts below.
    const int32_t alone = slot->RefCount();
    Inventory::AmendInfoPtr view(new Inventory::AmendInfo(Name("key"), Name("inventory"), 1));
    view->slot.SetSlot(slot);
    // Copying the intrusive pointer shares one record, which raises its count to 2 while the slot
    // is held once.
    Inventory::AmendInfoPtr script = view; // a second owner of the same record
    EXPECT_EQ(view->RefCount(), 2);
    EXPECT_EQ(slot->RefCount(), alone + 1);
    view.reset();
    EXPECT_EQ(script->slot.GetIndex(), 0) << "still alive for the other owner";
    EXPECT_EQ(slot->RefCount(), alone + 1);
    script.reset();
    EXPECT_EQ(slot->RefCount(), alone) << "the record went with its last owner";

    // A copy is a record of its own holding the same slot.
    Inventory::AmendInfo original(Name("key"), Name(), 1);
    original.slot.SetSlot(slot);
    // A plain copy is not owned by any pointer, so its own count is 0, though it holds the same
    // slot at the same index.
    const Inventory::AmendInfo copy(original);
    EXPECT_EQ(copy.RefCount(), 0);
    EXPECT_EQ(copy.slot.PeekSlot(), slot);
    EXPECT_EQ(copy.slot.PeekIndex(), 0);
}

TEST_F(InventoryTest, SaveAndLoadRestoreOrderVariantsCountsAndTheWindow)
{
    // Five items on a page of 2; the reserved slot after them holds no item and is not saved.
    Inv().SetPageSize(2);
    ASSERT_TRUE(Inv().AddItemNow(Name("note"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 7));
    ASSERT_TRUE(Inv().AddItemNow(Name("lens"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("note"), 1));
    ASSERT_TRUE(Inv().AddItemNow(Name("key"), 1));
    ASSERT_TRUE(Controller("lens")->GetItem()->SetVariant(Name("scene")));
    Inventory::SlotPtr reserved;
    ASSERT_TRUE(Inv().ReserveSlot(reserved)); // not saved: it holds no item
    // Bringing slot 2 into view on a page of 2 gives a window of 1 to 2, and the first index is
    // saved.
    ASSERT_TRUE(Inv().ScrollTo(2));
    ASSERT_EQ(Inv().GetFirst(), 1);
    ASSERT_TRUE(Inv().Save());

    const Settings::Section* user = CSettingsManager::Instance()->FindSection(Name("inventory"), Settings::USER);
    ASSERT_NE(user, nullptr) << "saved in the user domain";
    ASSERT_NE(user->GetParam("items"), nullptr);
    EXPECT_EQ(user->GetParam("items")->GetArray().size(), 5u);

    Inv().Clear();
    Take();
    ASSERT_TRUE(Inv().Load());
    EXPECT_EQ(Row(), "note:1 coin:7 lens:1 note:1 key:1");
    EXPECT_EQ(Inv().GetItemVariant(Name("lens")), Name("scene"));
    EXPECT_EQ(Inv().GetItemVariant(Name("coin")), Name("inventory"));
    EXPECT_EQ(Inv().GetFirst(), 1);
    // Only the first index comes back from the save; with a page of 2 the last is 1 + 1 = 2.
    EXPECT_EQ(Inv().GetLast(), 2) << "recomputed from the first";
    EXPECT_EQ(Take(), Log{}) << "restored items are not announced";

    // Without a saved section, Load empties the inventory and answers false.
    CSettingsManager::DestroyInstance();
    EXPECT_FALSE(Inv().Load());
    EXPECT_EQ(Inv().GetSlotCount(), 0u);
}

// The game profile stores and restores the inventory with the game state through its row of the hook table, which
// the game's start fills and its stop empties.
TEST_F(InventoryTest, TheGameProfileStoresAndRestoresTheInventoryWithTheGameState)
{
    struct Cleanup
    {
        // The destructor runs even when an ASSERT returns early, so the profile, the location
        // manager and the hook table are always reset.
        ~Cleanup()
        {
            Game::Profile::DestroyInstance();
            CLocationManager::DestroyInstance();
            Game::AccessStateHooks() = Game::StateHooks();
        }
    } cleanup;
    // Start fills the profile's inventory hooks, so StoreGameState saves both items.
    GamePlay::Start();
    ASSERT_TRUE(Inv().AddItemNow(Name("coin"), 3));
    ASSERT_TRUE(Inv().AddItemNow(Name("lens"), 1));
    Game::Profile::Instance()->StoreGameState();
    const Settings::Section* user = CSettingsManager::Instance()->FindSection(Name("inventory"), Settings::USER);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->GetParam("items"), nullptr);
    EXPECT_EQ(user->GetParam("items")->GetArray().size(), 2u);

    // A game restored before anything else asked for the inventory gets one showing the game's page of 8.
    CInventory::DestroyInstance();
    Game::Profile::Instance()->RestoreGameState();
    EXPECT_EQ(Inv().GetPageSize(), 8u);
    EXPECT_EQ(Row(), "coin:3 lens:1");
    EXPECT_EQ(Inv().GetItemVariant(Name("lens")), Name("lens-inventory"));

    GamePlay::Stop();
    // Stop empties the inventory's row of the hook table.
    EXPECT_EQ(Game::AccessStateHooks().inventory.save, nullptr);
    EXPECT_EQ(Game::AccessStateHooks().inventory.load, nullptr);
    // Emptied by hand, so anything in the row after the restore could only have come from the
    // profile.
    Inv().Clear();
    Game::Profile::Instance()->RestoreGameState();
    EXPECT_EQ(Inv().GetSlotCount(), 0u) << "the profile no longer reaches the inventory";
}

// Decision: a damaged saved inventory loads what it can, with one warning per damaged value.
TEST_F(InventoryTest, ADamagedSavedInventoryLoadsTheRest)
{
    Settings::Section* section = CSettingsManager::Instance()->ObtainSection(Name("inventory"), Settings::USER);
    // Builds one saved entry; a null item or variant leaves that key out, and the count is always
    // written.
    const auto entry = [](const char* item, const char* variant, uint32_t count) {
        ParamMap map;
        if (item)
            map[Name("item")].SetName(Name(item));
        if (variant)
            map[Name("variant")].SetName(Name(variant));
        map[Name("count")].SetUnsigned(count);
        CParamValue value;
        value.SetParams(map);
        return value;
    };
    CParamValue notAMap;
    notAMap.SetInt(5);
    // In order: a valid coin, a value that is not a map, an entry without an item, a key without a
    // variant, and a lens with an unknown variant.
    ParamValueArray items = {entry("coin", "inventory", 4), notAMap, entry(nullptr, "inventory", 1),
                             entry("key", nullptr, 1), entry("lens", "huge", 1)};
    section->SetArray(Name("items"), items);
    // An integer where the window map should be; it is skipped with its own warning.
    section->SetInt(Name("scroll"), 3);

    ASSERT_TRUE(Inv().Load());
    // An entry without an item is skipped; one without a variant (an item saved showing none: the file keeps no
    // empty name) comes back with its inventory variant; an unknown variant cannot be shown and is not restored.
    EXPECT_EQ(Row(), "coin:4 key:1");
    EXPECT_EQ(Inv().GetItemVariant(Name("key")), Name("inventory"));
    // Only the value that is not a map and the "scroll" value warn; the entry without an item and
    // the unknown variant are dropped without a warning.
    EXPECT_EQ(captured.Texts("inventory"),
              (std::vector<std::string>{"Saved inventory: an entry of \"items\" is not a parameter map; skipped",
                                        "Saved inventory: \"scroll\" is not a parameter map; skipped"}));
    // With the window skipped, it starts at 0 and covers the two restored slots.
    EXPECT_EQ(Inv().GetFirst(), 0);
    EXPECT_EQ(Inv().GetLast(), 1);

    section->SetString(Name("items"), "coin");
    ParamMap window;
    // A first index far beyond the empty row is brought back to 0, and the last becomes -1 because
    // no slot exists.
    window[Name("first")].SetUnsigned(4000000000u);
    window[Name("last")].SetUnsigned(7);
    section->SetParams(Name("scroll"), window);
    captured.Clear();
    ASSERT_TRUE(Inv().Load());
    EXPECT_EQ(Inv().GetSlotCount(), 0u);
    EXPECT_EQ(captured.Texts("inventory"),
              (std::vector<std::string>{"Saved inventory: \"items\" is not an array; skipped"}));
    EXPECT_EQ(Inv().GetFirst(), 0) << "a window beyond the row is brought back into it";
    EXPECT_EQ(Inv().GetLast(), -1);
}

} // namespace
