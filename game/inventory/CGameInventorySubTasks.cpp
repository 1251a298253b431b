/*
 * Runs the inventory's one-shot steps. CGameInventoryStepTask::Update marks the step done and then
 * calls the subclass's Run, so each step acts once and later updates do nothing. Steps share the
 * request and the remembered slot through the task context via InventoryTaskParams: an add or
 * remove step stores the slot, and later steps such as remove slot read it back. Each step works
 * on the CInventory singleton and returns quietly when its request or slot is missing.
 */
#include "game/inventory/CGameInventorySubTasks.h"

#include "core/Color.h"
#include "game/inventory/CInventory.h"
#include "game/inventory/IInventoryItemView.h"
#include "game/inventory/InventoryTaskParams.h"
#include "tasks/TaskTypeName.h"

// These give each step's TypeName and GetType the quoted name.
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryScrollLockTask, "Inventory::ScrollLock")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryAddItemRememberSlotTask, "Inventory::AddItemRememberSlot")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryRemoveItemRememberSlotTask, "Inventory::RemoveItemRememberSlot")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryRemoveSlotTask, "Inventory::RemoveSlot")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryDropTargetItemTask, "Inventory::DropTargetItem")
BRINDLEMOOR_TASK_TYPE_WITH_NAME(CGameInventoryPutItemTask, "Inventory::PutItem")

void CGameInventoryStepTask::Update(float)
{
    if (m_done)
        return;
    // Done is set before Run, so the step counts as finished even when Run returns early.
    m_done = true;
    Run();
}

Inventory::TaskPtr CGameInventoryStepTask::GetRequest() const
{
    return InventoryTaskParams::GetTask(GetContext());
}

Inventory::SlotPtr CGameInventoryStepTask::GetSlot() const
{
    return InventoryTaskParams::GetSlot(GetContext());
}

bool CGameInventoryStepTask::SetSlot(const Inventory::SlotPtr& slot)
{
    return InventoryTaskParams::SetSlot(GetContext(), slot);
}

void CGameInventoryScrollLockTask::Run()
{
    CInventory::Instance()->ScrollLock(m_lock);
}

void CGameInventoryAddItemRememberSlotTask::Run()
{
    const Inventory::TaskPtr request = GetRequest();
    if (!request)
        return;
    // The slot the item went to, which for a second slot of a duplicate item is not the first of its name.
    Inventory::SlotPtr filled;
    // A stackable item joins its existing slot. Filled is set only on success, so a failed add
    // leaves the context's slot as it was.
    if (CInventory::Instance()->AddItem(Inventory::RequestName(request.get()), Name(),
                                        Inventory::RequestCount(request.get()), true, &filled))
        SetSlot(filled);
}

void CGameInventoryRemoveItemRememberSlotTask::Run()
{
    const Inventory::TaskPtr request = GetRequest();
    if (!request)
        return;
    CInventory* inventory = CInventory::Instance();
    const Inventory::SlotPtr slot = inventory->FindSlot(Inventory::RequestName(request.get()));
    if (!slot)
        return;
    // The slot is remembered before its count is lowered, so a later remove-slot step can still
    // erase it once nothing is left in it.
    SetSlot(slot);
    inventory->ScrollToSlot(slot);
    inventory->RemoveItemFromSlot(slot, Inventory::RequestCount(request.get()));
}

void CGameInventoryRemoveSlotTask::Run()
{
    if (const Inventory::SlotPtr slot = GetSlot())
        CInventory::Instance()->RemoveSlot(slot);
}

void CGameInventoryDropTargetItemTask::Run()
{
    const Inventory::TaskPtr request = GetRequest();
    CInventory* inventory = CInventory::Instance();
    if (!request || !inventory->GetHand())
        return;
    // Amend and pick requests leave the hand alone.
    if (request->GetKind() != Inventory::TaskKind::Add && request->GetKind() != Inventory::TaskKind::Remove)
        return;
    const Inventory::SlotPtr slot = inventory->FindSlot(Inventory::RequestName(request.get()));
    // The hand is emptied only when it holds this very item's controller, not some other item.
    if (slot && slot->GetController() == inventory->GetHand())
        inventory->DropItem();
}

void CGameInventoryPutItemTask::Run()
{
    const Inventory::TaskPtr request = GetRequest();
    // Only an amend request carries the slot, variant and count to put; any other kind ends the
    // step.
    auto* amendRequest = dynamic_cast<Inventory::AmendTask*>(request.get());
    if (!amendRequest)
        return;
    Inventory::AmendInfo& amend = amendRequest->info;
    CInventory* inventory = CInventory::Instance();
    const auto viewOfSlot = [&amend]() -> IInventoryItemViewPtr {
        const Inventory::SlotPtr& slot = amend.slot.GetSlot();
        return slot ? IInventoryItemViewSource::Find(slot->GetController()) : nullptr;
    };

    // Opaque white is the fallback when keep colour is set but the slot has no picture yet.
    Color kept(1.0f, 1.0f, 1.0f, 1.0f);
    if (m_keepColor)
        if (const IInventoryItemViewPtr view = viewOfSlot())
            kept = view->GetColor();
    if (!inventory->PutItem(amend))
        return;
    const IInventoryItemViewPtr view = viewOfSlot(); // a new picture after a change of variant
    if (!view)
        return;
    // A new slot wins over keep colour. Only alpha is zeroed, so the other channels stay and the
    // following fade-in only raises alpha.
    if (m_newSlot)
    {
        Color color = view->GetColor();
        color.a = 0.0f;
        view->SetColor(color);
    }
    else if (m_keepColor)
        view->SetColor(kept);
}
