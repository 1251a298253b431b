/*
 * Keeps the inventory's row of slots, the item in hand and the notices to listeners. A slot is
 * free, reserved (held for an item to come, named after it) or filled with an item controller.
 * Adding reserves a slot, fills it, scrolls to it and tells listeners, while a stackable item
 * already held only has its count raised. Amends take two calls: PrepareAmend reserves or finds
 * the slot and completes the variant and count, and PutItem later fills that slot if it is still
 * in the row. m_version grows whenever the row gains or loses a slot.
 */
#include "game/inventory/CInventory.h"

#include "game/inventory/CItemFactory.h"
#include "game/inventory/CItemProtoStorage.h"
#include "game/inventory/ItemProtoParams.h"
#include "interactive/CInventoryListenerList.h"
#include "scene/CGameManagerListenerHub.h"

#include <algorithm>

using Inventory::SlotKind;
using Inventory::SlotPtr;

CInventory::CInventory() = default;

CInventory::~CInventory()
{
    // Unregistering is skipped when no update manager exists.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    CGameManagerListenerHub::RemoveLocationListener(this);
    m_hand.reset();
    m_slots.clear();
    m_requests.clear();
}

void CInventory::Initialize()
{
    // Must run once before the inventory gets updates and location notices; the destructor undoes
    // both registrations.
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    CGameManagerListenerHub::AddLocationListener(this);
}

bool CInventory::AddListener(CInventoryListener* listener)
{
    return CInventoryListenerList::Instance()->AddListener(listener);
}

bool CInventory::RemoveListener(CInventoryListener* listener)
{
    // When the listener list no longer exists, the answer is false.
    CInventoryListenerList* list = CInventoryListenerList::InstancePointer();
    return list && list->RemoveListener(listener);
}

void CInventory::TellAdded(const CInventoryItemControllerPtr& controller) const
{
    const IInventoryEntryPtr entry(controller);
    Tell([&entry](CInventoryListener* listener) { listener->OnItemAdded(entry); });
}

void CInventory::TellRemoved(const CInventoryItemControllerPtr& controller) const
{
    const IInventoryEntryPtr entry(controller);
    Tell([&entry](CInventoryListener* listener) { listener->OnItemRemoved(entry); });
}

// --- Queries ---

SlotPtr CInventory::FindSlot(Name name, bool includeReserved) const
{
    // An empty name matches nothing.
    if (name.Empty())
        return nullptr;
    for (const SlotPtr& slot : m_slots)
    {
        // Item slots match by their controller's item id, reserved ones by the name PrepareAmend
        // set. The first match in row order wins, so with duplicates the earliest slot is found.
        if (slot->GetKind() == SlotKind::Item && slot->GetController() && slot->GetController()->GetItemId() == name)
            return slot;
        if (includeReserved && slot->GetKind() == SlotKind::Reserved && slot->GetName() == name)
            return slot;
    }
    return nullptr;
}

int32_t CInventory::IndexOfSlot(const SlotPtr& slot) const
{
    if (!slot)
        return -1;
    // From both ends at once: the slots asked about are mostly the newest or the first.
    size_t low = 0;
    // Each pass looks at one slot from each end. For 4 slots the order is 0, 3, 1, 2.
    size_t high = m_slots.size();
    while (low < high)
    {
        if (m_slots[low] == slot)
            return static_cast<int32_t>(low);
        --high;
        if (m_slots[high] == slot)
            return static_cast<int32_t>(high);
        ++low;
    }
    return -1;
}

SlotPtr CInventory::GetSlotAt(int32_t index) const
{
    // Negative indices are rejected before the cast, which would otherwise turn -1 into a huge
    // size.
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size())
        return nullptr;
    return m_slots[static_cast<size_t>(index)];
}

bool CInventory::Holds(const CInventoryItemControllerPtr& controller) const
{
    // A controller whose count has reached zero is not held, even while its slot is still in the
    // row.
    if (!controller || controller->GetCount() == 0)
        return false;
    return std::any_of(m_slots.begin(), m_slots.end(), [&controller](const SlotPtr& slot) {
        return slot->GetKind() == SlotKind::Item && slot->GetController() == controller;
    });
}

CInventoryItemControllerPtr CInventory::FindController(Name name) const
{
    // Reserved slots are excluded, so a name that is only reserved has no controller.
    const SlotPtr slot = FindSlot(name, false);
    return slot ? slot->GetController() : nullptr;
}

namespace
{
// Decides an add from the prototype flags. An unknown item is invalid. With no slot of that name
// the item gets a new slot unless the row is full. With a slot, a stackable item stacks, a
// duplicable one gets another slot and any other is refused. Stack is checked first, so an item
// with both flags stacks.
Inventory::AddResult CheckAdd(Name name, const SlotPtr& slot, bool full)
{
    if (name.Empty() || !CItemProtoStorage::Instance()->Find(name))
        return Inventory::INVALID;
    if (!slot)
        return full ? Inventory::REFUSED : Inventory::NEW;
    if (GetItemProtoBool(name, ItemFlags::Stack()))
        return Inventory::STACK;
    if (GetItemProtoBool(name, ItemFlags::Duplicate()))
        return Inventory::NEW;
    return Inventory::REFUSED;
}
} // namespace

Inventory::AddResult CInventory::CheckAddItem(Name name, uint32_t) const
{
    // A capacity of 0 means no limit. Free and reserved slots count too, so capacity 8 with 8
    // slots of any kind is full.
    const bool full = m_capacity != 0 && m_slots.size() >= m_capacity;
    return CheckAdd(name, FindSlot(name, false), full);
}

Inventory::AddResult CInventory::CheckAmend(const Inventory::AmendInfo& amend) const
{
    const bool full = m_capacity != 0 && m_slots.size() >= m_capacity;
    // A reserved slot with the same name counts as the item's slot, so a second amend of a
    // stackable item stacks onto the pending reservation.
    return CheckAdd(amend.item, FindSlot(amend.item, true), full);
}

Inventory::RemoveResult CInventory::CheckRemoveItem(Name name, uint32_t count) const
{
    if (name.Empty() || !CItemProtoStorage::Instance()->Find(name))
        return Inventory::REMOVE_NOTHING;
    const SlotPtr slot = FindSlot(name, false);
    if (!slot)
        return Inventory::REMOVE_NOTHING;
    // A count of 0 on a stackable item means the whole slot. With 5 held, removing 2 is a part,
    // while removing 5 or 7 takes the slot.
    if (GetItemProtoBool(name, ItemFlags::Stack()) && count != 0)
    {
        const CInventoryItemControllerPtr& controller = slot->GetController();
        if (!controller)
            return Inventory::REMOVE_NOTHING;
        return count < controller->GetCount() ? Inventory::REMOVE_PART : Inventory::REMOVE_SLOT;
    }
    return Inventory::REMOVE_SLOT;
}

Name CInventory::GetItemVariant(Name name) const
{
    const CInventoryItemControllerPtr controller = FindController(name);
    // The name is empty when the item is absent or its controller has no item.
    return controller && controller->GetItem() ? controller->GetItem()->GetVariantName() : Name();
}

uint32_t CInventory::GetItemCount(Name name) const
{
    const CInventoryItemControllerPtr controller = FindController(name);
    return controller ? controller->GetCount() : 0;
}

// --- Immediate changes ---

bool CInventory::ReserveSlot(SlotPtr& slot)
{
    bool appended = false;
    if (!ReserveSlot(slot, appended))
        return false;
    // A slot held for a thing to come is a cell of the strip: the window takes it in when the page has room.
    if (appended)
        UpdateVisibleCount();
    return true;
}

bool CInventory::ReserveSlot(SlotPtr& slot, bool& appended)
{
    appended = false;
    slot.reset();
    // Free slots count towards capacity, so a full row refuses before any free slot is looked for.
    if (m_capacity != 0 && m_slots.size() >= m_capacity)
        return false;
    // The first free slot is reused before a new one is appended; only appending changes the row
    // and its version.
    auto free = std::find_if(m_slots.begin(), m_slots.end(),
                             [](const SlotPtr& candidate) { return candidate->GetKind() == SlotKind::Free; });
    if (free != m_slots.end())
        slot = *free;
    else
    {
        slot = SlotPtr(new Inventory::Slot());
        m_slots.push_back(slot);
        ++m_version;
        appended = true;
    }
    // The slot is left as found otherwise; callers either name it or fill it.
    slot->SetKind(SlotKind::Reserved);
    return true;
}

bool CInventory::AddItemNow(Name name, uint32_t count)
{
    // Adds with notices and the default variant; RestoreItem passes a saved variant and tells
    // nobody.
    return AddItem(name, Name(), count, true, nullptr);
}

bool CInventory::RestoreItem(Name name, Name variant, uint32_t count)
{
    return AddItem(name, variant, count, false, nullptr);
}

bool CInventory::AddItem(Name name, Name variant, uint32_t count, bool tell, SlotPtr* filled)
{
    if (name.Empty())
        return false;
    const SlotPtr held = FindSlot(name, false);
    // A stackable item already held only has its count raised. No slot is reserved, so this works
    // even in a full row.
    if (held && held->GetController() && GetItemProtoBool(name, ItemFlags::Stack()))
    {
        const CInventoryItemControllerPtr controller = held->GetController();
        controller->AddCount(count);
        if (filled)
            *filled = held;
        if (tell)
        {
            ScrollTo(IndexOfSlot(held));
            TellAdded(controller);
        }
        return true;
    }
    // Reaching here with a held slot means the item is not stackable, and only a duplicable item
    // gets a second slot.
    if (held && !GetItemProtoBool(name, ItemFlags::Duplicate()))
        return false;

    SlotPtr slot;
    bool appended = false;
    if (!ReserveSlot(slot, appended))
        return false;
    std::unique_ptr<CItem> item = CItemFactory::Instance()->CreateItem(name);
    // An empty variant takes the item's inventory variant; a failed SetVariant also undoes the
    // reservation.
    if (!item || !item->SetVariant(variant.Empty() ? GetInventoryVariantName(name) : variant))
    {
        // Give the slot back: a reservation nobody fills would stay an empty cell of the strip for good.
        if (appended)
            EraseSlot(slot);
        else
            slot->SetKind(SlotKind::Free);
        return false;
    }
    const CInventoryItemControllerPtr controller(new CInventoryItemController());
    controller->SetItem(std::move(item));
    controller->AddCount(count);
    // The slot becomes an item slot and loses its reservation name, so FindSlot now matches it by
    // the controller's item id.
    slot->SetController(controller);
    slot->SetKind(SlotKind::Item);
    slot->SetName(Name());
    if (filled)
        *filled = slot;
    if (tell)
    {
        ScrollToSlot(slot);
        TellAdded(controller);
    }
    return true;
}

void CInventory::EraseSlot(const SlotPtr& slot)
{
    // Searching with a copy keeps the value valid after erase shifts the row's elements.
    const SlotPtr keep = slot; // the argument may be an element of the row
    auto found = std::find(m_slots.begin(), m_slots.end(), keep);
    if (found == m_slots.end())
        return;
    m_slots.erase(found);
    // The version grows only when a slot is actually erased.
    ++m_version;
}

bool CInventory::RemoveItemNow(Name name, uint32_t count)
{
    if (name.Empty())
        return false;
    const SlotPtr slot = FindSlot(name, false);
    if (!slot)
        return false;
    const CInventoryItemControllerPtr controller = slot->GetController();
    // RemoveCount answers what is left. Removing 2 of a stack of 5 leaves 3 and keeps the slot,
    // while removing everything, or removing a non-stackable item, erases the whole slot.
    if (GetItemProtoBool(name, ItemFlags::Stack()) && controller && controller->RemoveCount(count) != 0)
    {
        ScrollToSlot(slot);
        TellRemoved(controller);
        return true;
    }
    // The hand lets go before the slot is erased and before listeners hear of the removal.
    if (controller && controller == m_hand)
        DropItem();
    EraseSlot(slot);
    Scroll(0);
    // The controller was copied before erasing, so the notice still carries the item.
    TellRemoved(controller);
    return true;
}

bool CInventory::PrepareAmend(Inventory::AmendInfo& amend)
{
    if (amend.item.Empty())
        return false;
    bool reserved = false;
    // NEW reserves a slot named after the item; STACK targets the item's slot or its pending
    // reservation; an invalid or refused amend fails with no change.
    switch (CheckAmend(amend))
    {
    case Inventory::NEW: {
        SlotPtr slot;
        // On a full row ReserveSlot leaves slot null, so PrepareAmend ends up answering false.
        ReserveSlot(slot);
        amend.slot.SetSlot(slot);
        if (slot)
        {
            slot->SetName(amend.item);
            reserved = true;
        }
        break;
    }
    case Inventory::STACK:
        amend.slot.SetSlot(FindSlot(amend.item, true));
        break;
    default:
        return false;
    }
    // The default variant is filled in only for a new reservation.
    if (amend.variant.Empty() && reserved)
        amend.variant = GetInventoryVariantName(amend.item);
    // A count of zero becomes one.
    if (amend.count == 0)
        amend.count = 1;
    const SlotPtr slot = amend.slot.PeekSlot();
    if (slot)
        ScrollToSlot(slot);
    return slot != nullptr;
}

bool CInventory::PutItem(Inventory::AmendInfo& amend)
{
    amend.slot.Refresh();
    const SlotPtr slot = amend.slot.PeekSlot();
    // A slot that has left the row (cleared, loaded over, removed) would take the item out of sight for good.
    if (!slot || IndexOfSlot(slot) < 0)
        return false;
    const CInventoryItemControllerPtr held = slot->GetController();
    // Stacking switches the existing item to the amend's variant before adding the count.
    if (held && GetItemProtoBool(amend.item, ItemFlags::Stack()))
    {
        if (CItem* item = held->GetItem())
            item->SetVariant(amend.variant);
        held->AddCount(amend.count);
        ScrollToSlot(slot);
        TellAdded(held);
        return true;
    }
    // A filled slot of a non-stackable item goes on only when the item may be duplicated; a
    // reserved slot with no controller always goes on.
    if (held && !GetItemProtoBool(amend.item, ItemFlags::Duplicate()))
        return false;
    std::unique_ptr<CItem> item = CItemFactory::Instance()->CreateItem(amend.item);
    if (!item)
        return false;
    item->SetVariant(amend.variant);
    const CInventoryItemControllerPtr controller(new CInventoryItemController());
    controller->SetItem(std::move(item));
    controller->AddCount(amend.count);
    slot->SetController(controller);
    slot->SetKind(SlotKind::Item);
    slot->SetName(Name());
    // As an item added at once: the thing is shown in the strip as it arrives.
    ScrollToSlot(slot);
    TellAdded(controller);
    return true;
}

bool CInventory::RemoveSlot(SlotPtr slot)
{
    if (!slot || IndexOfSlot(slot) < 0)
        return false;
    // Unlike RemoveItemNow, no removal notice is sent here; only the hand's drop notice is, and
    // only when the hand held this slot's item.
    if (slot->GetController() && slot->GetController() == m_hand)
        DropItem();
    EraseSlot(slot);
    Scroll(0);
    return true;
}

bool CInventory::RemoveItemFromSlot(const SlotPtr& slot, uint32_t count)
{
    if (!slot || IndexOfSlot(slot) < 0)
        return false;
    const CInventoryItemControllerPtr controller = slot->GetController();
    if (!controller)
        return false;
    // The slot stays in the row even at zero, and erasing it is left to RemoveSlot. Listeners are
    // told only when nothing is left, so removing 2 of 5 tells nobody.
    if (controller->RemoveCount(count) == 0)
    {
        // Nothing is left of it: the hand lets go before the removal is told.
        if (controller == m_hand)
            DropItem();
        TellRemoved(controller);
    }
    return true;
}

void CInventory::Clear()
{
    // Dropping first means listeners hear the drop before any removal.
    DropItem();
    const Slots slots = m_slots; // a listener may change the row while it is told
    for (const SlotPtr& slot : slots)
        if (const CInventoryItemControllerPtr controller = slot->GetController())
            TellRemoved(controller);
    // The row empties only after every notice, and the version grows even if the row was already
    // empty.
    m_slots.clear();
    ++m_version;
    Scroll(0);
}

// --- The hand ---

bool CInventory::PickItem(CInventoryItemControllerPtr controller)
{
    // Picking what is already in hand succeeds with no notices. A null controller empties the hand
    // like DropItem does, but answers false.
    if (controller && controller == m_hand)
        return true;
    // Only what the inventory holds comes into the hand: not the item of a slot that fades out after its removal.
    if (controller && !Holds(controller))
        return false;
    // The hand changes before anyone is told: a listener that picks or drops from a notice works on the new hand,
    // and what it does stands.
    const CInventoryItemControllerPtr old = m_hand;
    m_hand = controller;
    if (old)
        old->SetInHand(false);
    if (controller)
        controller->SetInHand(true);
    if (old)
    {
        const IInventoryEntryPtr entry(old);
        Tell([&entry](CInventoryListener* listener) { listener->OnItemDropped(entry); });
    }
    // The picked notice is sent only if no drop listener has changed the hand in the meantime.
    if (controller && controller == m_hand)
    {
        const IInventoryEntryPtr entry(controller);
        Tell([&entry](CInventoryListener* listener) { listener->OnItemPicked(entry); });
    }
    // The answer reflects the hand after all notices, which may not be the controller that was
    // asked for.
    return m_hand != nullptr;
}

bool CInventory::PickItemByName(Name name)
{
    const CInventoryItemControllerPtr controller = FindController(name);
    return controller && PickItem(controller);
}

bool CInventory::DropItem()
{
    if (!m_hand)
        return false;
    // The controller is copied before the hand is cleared, so the notice still has the item.
    const CInventoryItemControllerPtr old = m_hand;
    old->SetInHand(false);
    m_hand.reset();
    const IInventoryEntryPtr entry(old);
    Tell([&entry](CInventoryListener* listener) { listener->OnItemDropped(entry); });
    return true;
}

// --- Combinations ---

bool CInventory::Combine(CInventoryItemControllerPtr first, CInventoryItemControllerPtr second)
{
    // Both items must be held and both must be flagged combinable.
    if (!first || !second || !first->GetItem() || !second->GetItem() || !Holds(first) || !Holds(second))
        return false;
    if (!GetItemBool(first->GetItem(), ItemFlags::Combine(), false) ||
        !GetItemBool(second->GetItem(), ItemFlags::Combine(), false))
        return false;
    // The hand empties before the combine notice, whether or not it held one of the two items.
    DropItem();
    const IInventoryEntryPtr a(first);
    const IInventoryEntryPtr b(second);
    Tell([&a, &b](CInventoryListener* listener) { listener->OnItemCombine(a, b); });
    return true;
}

bool CInventory::Assemble(CInventoryItemControllerPtr controller)
{
    if (!controller || !Holds(controller) || !GetItemBool(controller->GetItem(), ItemFlags::Assemble(), false))
        return false;
    const IInventoryEntryPtr entry(controller);
    bool allow = false;
    // Listeners vote through allow, which starts false, so with no listener, or none agreeing,
    // nothing else happens.
    Tell([&entry, &allow](CInventoryListener* listener) { listener->OnItemAssembleQuery(entry, &allow); });
    if (!allow)
        return false;
    // The hand lets go only after consent, and only when it holds this item.
    if (controller == m_hand)
        DropItem();
    Tell([&entry](CInventoryListener* listener) { listener->OnItemAssemble(entry); });
    return true;
}

bool CInventory::Disassemble(CInventoryItemControllerPtr controller)
{
    if (!controller || !Holds(controller) || !GetItemBool(controller->GetItem(), ItemFlags::Disassemble(), false))
        return false;
    // Same order as Assemble: the query, then the drop from the hand if held, then the notice.
    const IInventoryEntryPtr entry(controller);
    bool allow = false;
    Tell([&entry, &allow](CInventoryListener* listener) { listener->OnItemDisassembleQuery(entry, &allow); });
    if (!allow)
        return false;
    if (controller == m_hand)
        DropItem();
    Tell([&entry](CInventoryListener* listener) { listener->OnItemDisassemble(entry); });
    return true;
}

// --- Location events ---

void CInventory::OnLocationActivated(const Name&)
{
    // Entering or leaving a location always empties the hand, telling listeners when something was
    // held.
    DropItem();
}

void CInventory::OnLocationLeaving(const Name&)
{
    DropItem();
}
