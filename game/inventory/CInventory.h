#pragma once

#include "core/CUpdateManager.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "game/inventory/InventoryAmendInfo.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/InventoryTask.h"
#include "interactive/CInventoryListenerList.h"
#include "scene/CLocationManagerListener.h"

#include <cstdint>
#include <vector>

class CGameTask;

namespace Inventory
{
/// What adding an item would do.
enum AddResult : int32_t
{
    INVALID = 0, ///< no such item
    NEW = 1,     ///< a new slot
    STACK = 2,   ///< onto the slot that holds it
    REFUSED = 3  ///< not at all
};

/// What removing an item would do.
enum RemoveResult : int32_t
{
    REMOVE_NOTHING = 0, ///< nothing to remove
    REMOVE_PART = 1,    ///< the stack keeps some
    REMOVE_SLOT = 2     ///< the slot goes
};
} // namespace Inventory

// The player's inventory: a row of slots, each holding one item with a count; the window of slots the panel
// shows; the item in the player's hand; and a queue of requests worked off on the update ticks. It tells its
// listeners (the inventory listener list, CInventoryListenerList) of every change, synchronously and in order:
// a listener that changes the inventory from a notice sees the earlier change done. Combining, assembling and
// disassembling are only notices, which the listeners (scripts) carry out. The inventory empties the hand when a
// location is activated or left. Saved in the settings section "inventory".
//
// A self-destroying singleton: Initialize joins the update manager and the location listeners. Main thread only.
class CInventory : public Singleton<CInventory, SingletonBehavior::SelfDestroy>,
                   public CLocationManagerListener,
                   public CUpdateUnit
{
  public:
    using Slots = std::vector<Inventory::SlotPtr>;
    using Requests = std::vector<Inventory::TaskPtr>;

    /// Leaves the update manager and the location listeners, then lets go of the hand, the slots and the requests.
    ~CInventory() override;
    void Initialize() override;

    // Listeners (the process-wide inventory listener list).
    static bool AddListener(CInventoryListener* listener);
    static bool RemoveListener(CInventoryListener* listener);

    // --- Queries ---
    /// The first item slot holding the item `name`; with `includeReserved` also a reserved slot of that name.
    /// Null for the empty name or none.
    Inventory::SlotPtr FindSlot(Name name, bool includeReserved = false) const;
    /// The slot's index in the row; -1 for null or a slot not in the row.
    int32_t IndexOfSlot(const Inventory::SlotPtr& slot) const;
    /// Null for an index outside the row.
    Inventory::SlotPtr GetSlotAt(int32_t index) const;
    /// Whether the controller is the item of an item slot of the row with something left of it (a slot that fades
    /// out after its removal holds nothing any more).
    bool Holds(const CInventoryItemControllerPtr& controller) const;
    /// The count is not used.
    Inventory::AddResult CheckAddItem(Name name, uint32_t count = 0) const;
    Inventory::RemoveResult CheckRemoveItem(Name name, uint32_t count) const;
    /// As CheckAddItem for the amend's item, matching reserved slots by name too.
    Inventory::AddResult CheckAmend(const Inventory::AmendInfo& amend) const;
    /// The current variant of the item in the item's slot; the empty name when none.
    Name GetItemVariant(Name name) const;
    /// The count of the item's slot; 0 when it is not held.
    uint32_t GetItemCount(Name name) const;
    const Slots& GetSlots() const
    {
        return m_slots;
    }
    uint32_t GetSlotCount() const
    {
        return static_cast<uint32_t>(m_slots.size());
    }
    const CInventoryItemControllerPtr& GetHand() const
    {
        return m_hand;
    }

    // --- Immediate changes ---
    /// Adds `count` of the item (0 counts as 1): onto its stack, or into a new slot showing the item's inventory
    /// variant, scrolled into view. False for an unknown item, one held already that neither stacks nor
    /// duplicates, a full inventory, or an item whose inventory variant does not exist (the slot taken for it is
    /// given back).
    bool AddItemNow(Name name, uint32_t count);
    /// Removes `count` (0: one, or the whole stack of a non-numerical one); the slot goes when nothing is left,
    /// the hand first dropped when it held the item. False when the item is not held.
    bool RemoveItemNow(Name name, uint32_t count);
    /// As AddItemNow with the given variant (the empty name: the inventory variant), without scrolling and
    /// without notices: a saved item coming back.
    bool RestoreItem(Name name, Name variant, uint32_t count);
    /// Finds the slot the amend's item will go to (a new reserved one named after the item, or the stack it
    /// joins) and stores it in the amend's record; fills in the inventory variant and a count of 1 when none is
    /// given; the slot is scrolled into view. False when the item cannot be added.
    bool PrepareAmend(Inventory::AmendInfo& amend);
    /// Puts the amend's item into the amend's slot (onto its stack, or a new controller), which must still be in
    /// the row, and scrolls it into view, as AddItemNow does.
    bool PutItem(Inventory::AmendInfo& amend);
    /// Erases the slot from the row (the hand first dropped when it held the slot's item); false for null or a slot
    /// not in it.
    bool RemoveSlot(Inventory::SlotPtr slot);
    /// Lowers the count of the slot's item; when none is left the hand lets go of it and OnItemRemoved is told. The
    /// slot stays.
    bool RemoveItemFromSlot(const Inventory::SlotPtr& slot, uint32_t count);
    /// A free slot, or a new one at the end, made reserved (the window takes a new one in while the page has
    /// room); false when the inventory is full.
    bool ReserveSlot(Inventory::SlotPtr& slot);
    /// Drops the hand, tells OnItemRemoved of every item, empties the row.
    void Clear();

    // --- The hand ---
    /// Makes the controller the hand; true when the hand is not null. An item the inventory does not hold (see
    /// Holds) is refused, the hand left as it is. The hand changes first, then the listeners hear of the drop of
    /// the previous one and the pick: a listener that changes the hand from a notice has the last word, and the
    /// pick is not told once it has been superseded.
    bool PickItem(CInventoryItemControllerPtr controller);
    bool PickItemByName(Name name);
    /// False when the hand is empty.
    bool DropItem();

    // --- Combinations: notices that the listeners carry out ---
    /// Both items must be held (see Holds) and have the "combine" flag; drops the hand and tells OnItemCombine.
    bool Combine(CInventoryItemControllerPtr first, CInventoryItemControllerPtr second);
    /// The item must have the "assemble" flag and a listener must allow it; drops it from the hand and tells
    /// OnItemAssemble.
    bool Assemble(CInventoryItemControllerPtr controller);
    /// As Assemble with "disassemble".
    bool Disassemble(CInventoryItemControllerPtr controller);

    // --- The visible window ---
    /// 0 means 4.
    void SetPageSize(uint32_t pageSize);
    uint32_t GetPageSize() const
    {
        return m_pageSize;
    }
    /// Moves the window by `delta` slots within the row; the scroll lock does not stop it. False when it did not
    /// move.
    bool Scroll(int32_t delta);
    /// By the scroll unit times `steps` (0: the default steps).
    bool ScrollForward(uint32_t steps);
    bool ScrollBackward(uint32_t steps);
    /// Brings the slot at `index` into view, centring it when it was out of view.
    bool ScrollTo(int32_t index);
    /// False when the slot is not in the row.
    bool ScrollToSlot(const Inventory::SlotPtr& slot);
    /// False while scrolling is locked.
    bool CanScrollForward(uint32_t steps) const;
    bool CanScrollBackward(uint32_t steps) const;
    /// True raises the lock; false lowers it (false when it was not raised) and answers whether it is still held.
    bool ScrollLock(bool lock);
    int32_t GetFirst() const
    {
        return m_first;
    }
    int32_t GetLast() const
    {
        return m_last;
    }
    uint32_t GetVisibleCount() const
    {
        return m_visible;
    }
    uint32_t GetLockCount() const
    {
        return m_lockCount;
    }
    /// Raised whenever slot indices may have changed.
    uint32_t GetVersion() const
    {
        return m_version;
    }

    // --- Requests ---
    /// Method: Inventory::NORMAL or INPLACE (animated) or IMMEDIATE.
    void QueueAddTask(Name name, uint32_t count, int32_t method);
    void QueueRemoveTask(Name name, uint32_t count, int32_t method);
    void QueuePickTask(Name name);
    void QueueAmendTask(const Inventory::AmendInfo& amend, int32_t method);
    const Requests& GetRequests() const
    {
        return m_requests;
    }
    /// One tick of the request queue: every request moves on by one state.
    void Update(float dt) override;

    // --- Persistence ---
    /// Writes the section "inventory" of the user settings: the items in row order and the window.
    bool Save();
    /// Clears, then reads the section "inventory" of the merged settings. False when there is none. Damaged
    /// values are skipped with a warning on "inventory" and the rest loads.
    bool Load();

    // --- Location events ---
    void OnLocationActivated(const Name& location) override;
    void OnLocationLeaving(const Name& location) override;

  private:
    friend class Singleton<CInventory, SingletonBehavior::SelfDestroy>;
    CInventory();

    /// The controller of the item's item slot, or null.
    CInventoryItemControllerPtr FindController(Name name) const;
    /// AddItemNow's work; `filled` gets the slot the item went to.
    bool AddItem(Name name, Name variant, uint32_t count, bool tell, Inventory::SlotPtr* filled);
    bool ReserveSlot(Inventory::SlotPtr& slot, bool& appended);
    void EraseSlot(const Inventory::SlotPtr& slot);
    void UpdateVisibleCount();
    /// The window (first, last) moved into the row.
    void ClampWindow(int64_t& first, int64_t& last) const;
    bool WouldScroll(int64_t delta) const;
    void Advance(const Inventory::TaskPtr& request);
    void Dispatch(const Inventory::TaskPtr& request);
    void Run(const Inventory::TaskPtr& request);

    /// Tells every listener of the inventory listener list, in order.
    template <class Fn> void Tell(Fn&& fn) const
    {
        CInventoryListenerList::Instance()->Notify(fn);
    }
    void TellAdded(const CInventoryItemControllerPtr& controller) const;
    void TellRemoved(const CInventoryItemControllerPtr& controller) const;

    friend class CGameInventoryAddItemRememberSlotTask; // adds and learns the slot the item went to

    Requests m_requests;
    Slots m_slots;
    uint32_t m_pageSize = 4;
    int32_t m_first = 0;
    int32_t m_last = 0;
    uint32_t m_visible = 0;
    int32_t m_scrollUnit = 1;
    uint32_t m_defaultSteps = 1;
    uint32_t m_lockCount = 0;
    uint32_t m_capacity = 0; // 0: unlimited
    uint32_t m_version = 0;
    bool m_wrap = false;
    CInventoryItemControllerPtr m_hand;
};
