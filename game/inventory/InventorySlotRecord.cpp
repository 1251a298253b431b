/*
 * Keeps a slot record in step with the inventory's row by comparing the inventory's version with
 * the one last seen, and re-reading the index or the slot only when they differ.
 */
#include "game/inventory/InventorySlotRecord.h"

#include "game/inventory/CInventory.h"

InventorySlotRecord::InventorySlotRecord(const InventorySlotRecord& other)
    : m_index(other.m_index), m_slot(other.m_slot), m_seenVersion(0)
{
}

InventorySlotRecord& InventorySlotRecord::operator=(const InventorySlotRecord& other)
{
    if (this != &other)
    {
        m_index = other.m_index;
        m_slot = other.m_slot;
        // A copy has seen no version yet, so its next read looks again once the row has changed at
        // all.
        m_seenVersion = 0;
    }
    return *this;
}

InventorySlotRecord::~InventorySlotRecord()
{
    m_index = -1;
    m_slot.reset();
}

int32_t InventorySlotRecord::GetIndex()
{
    const CInventory* inventory = CInventory::Instance();
    if (inventory->GetVersion() != m_seenVersion)
    {
        m_index = inventory->IndexOfSlot(m_slot);
        m_seenVersion = inventory->GetVersion();
    }
    return m_index;
}

void InventorySlotRecord::SetSlot(const Inventory::SlotPtr& slot)
{
    const CInventory* inventory = CInventory::Instance();
    m_slot = slot;
    m_index = inventory->IndexOfSlot(m_slot);
    m_seenVersion = inventory->GetVersion();
}

void InventorySlotRecord::Refresh()
{
    const CInventory* inventory = CInventory::Instance();
    if (inventory->GetVersion() == m_seenVersion)
        return;
    // A record with a slot follows it to its new index; a record with only an index takes whatever
    // slot now sits there, e.g. index 3 after a reorder yields the slot now at 3.
    if (m_slot)
        m_index = inventory->IndexOfSlot(m_slot);
    else if (m_index >= 0)
        m_slot = inventory->GetSlotAt(m_index);
    // The version is taken even when neither branch ran, so an empty record is not checked again
    // until the next change.
    m_seenVersion = inventory->GetVersion();
}

const Inventory::SlotPtr& InventorySlotRecord::GetSlot()
{
    Refresh();
    return m_slot;
}
