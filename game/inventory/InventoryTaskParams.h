#pragma once

#include "core/StringEdict.h"
#include "game/inventory/InventorySlot.h"
#include "game/inventory/InventoryTask.h"

class CTaskCallback;

// The context parameters through which an in-place inventory task and its sub-tasks share their request
// ("inventory/task") and the slot being changed ("inventory/slot").
namespace InventoryTaskParams
{
const Name& Task();
const Name& Slot();

/// The request in the context; null without a context or a request.
Inventory::TaskPtr GetTask(const CTaskCallback* context);
/// The slot in the context; null without a context or a slot.
Inventory::SlotPtr GetSlot(const CTaskCallback* context);
/// False without a context.
bool SetTask(CTaskCallback* context, const Inventory::TaskPtr& request);
bool SetSlot(CTaskCallback* context, const Inventory::SlotPtr& slot);
} // namespace InventoryTaskParams
