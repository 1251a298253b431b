#pragma once

#include "game/inventory/InventorySlot.h"

#include <cstdint>

// A slot of the inventory held both by reference and by index, the index taken anew whenever the inventory's
// row changed since it was last taken. Main thread only.
class InventorySlotRecord
{
  public:
    InventorySlotRecord() = default;
    /// Takes the other's index and slot; the seen version starts at 0, so the index is checked at the next read
    /// once the row has changed at all.
    InventorySlotRecord(const InventorySlotRecord& other);
    InventorySlotRecord& operator=(const InventorySlotRecord& other);
    /// Forgets the slot (index -1).
    ~InventorySlotRecord();

    /// The slot's index in the inventory's row, taken anew when the row changed; -1 without a slot or when the
    /// slot has left the row.
    int32_t GetIndex();
    /// Stores the slot (null clears) and takes its index now.
    void SetSlot(const Inventory::SlotPtr& slot);
    /// When the row changed: with a slot, its index anew; without one but with an index, the slot at that index.
    void Refresh();
    /// Refresh, then the slot (null when none).
    const Inventory::SlotPtr& GetSlot();
    /// The slot as it is held, without a refresh.
    const Inventory::SlotPtr& PeekSlot() const
    {
        return m_slot;
    }
    /// The index as it was last taken, without a refresh.
    int32_t PeekIndex() const
    {
        return m_index;
    }
    uint32_t GetSeenVersion() const
    {
        return m_seenVersion;
    }

  private:
    int32_t m_index = -1;
    Inventory::SlotPtr m_slot;
    uint32_t m_seenVersion = 0;
};
