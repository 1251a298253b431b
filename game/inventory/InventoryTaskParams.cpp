/*
 * Stores and reads an inventory request and its slot as reference parameters of a task callback,
 * under two names each built once on first use.
 */
#include "game/inventory/InventoryTaskParams.h"

#include "tasks/CTaskCallback.h"

namespace InventoryTaskParams
{

const Name& Task()
{
    static const Name key("inventory/task");
    return key;
}

const Name& Slot()
{
    static const Name key("inventory/slot");
    return key;
}

Inventory::TaskPtr GetTask(const CTaskCallback* context)
{
    if (!context)
        return nullptr;
    // A parameter of another class under this key gives null through the dynamic cast, as a null
    // parameter does.
    return Inventory::TaskPtr(dynamic_cast<Inventory::Task*>(context->GetReferenceParam(Task()).get()));
}

Inventory::SlotPtr GetSlot(const CTaskCallback* context)
{
    if (!context)
        return nullptr;
    return Inventory::SlotPtr(dynamic_cast<Inventory::Slot*>(context->GetReferenceParam(Slot()).get()));
}

bool SetTask(CTaskCallback* context, const Inventory::TaskPtr& request)
{
    // Without a context nothing is set and the result is false; otherwise the callback's own
    // answer is returned.
    return context && context->SetReferenceParam(Task(), request);
}

bool SetSlot(CTaskCallback* context, const Inventory::SlotPtr& slot)
{
    return context && context->SetReferenceParam(Slot(), slot);
}

} // namespace InventoryTaskParams
