#pragma once

#include "game/inventory/CItem.h"
#include "interactive/IInventoryEntry.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>

// The item of one inventory slot with its count, and whether it is in the player's hand. Counted: the slot, the
// hand, the inventory's listeners and the panel's pictures share it. Main thread only.
class CInventoryItemController : public IInventoryEntry
{
  public:
    CInventoryItemController();
    ~CInventoryItemController() override;

    /// The controller behind an entry the inventory reported; null for null or another kind of entry.
    static boost::intrusive_ptr<CInventoryItemController> From(const IInventoryEntryPtr& entry);

    Name GetItemId() const override;

    /// Replaces the owned item (the old one is deleted); true when the new one is not null.
    bool SetItem(std::unique_ptr<CItem> item);
    CItem* GetItem() const
    {
        return m_item.get();
    }

    /// Without an item nothing (0). A count of 0 counts as 1. A stacking item ("stack", and "numerical" unless
    /// it is false) grows by n; any other item's count becomes 1. Returns the count.
    uint32_t AddCount(uint32_t n);
    /// Without an item nothing (0). Removes n, or for n 0 one (the whole stack of a stacking item whose
    /// "numerical" is false); never below 0. Returns the count.
    uint32_t RemoveCount(uint32_t n);
    uint32_t GetCount() const
    {
        return m_count;
    }
    /// Sets the count as it is (a restore).
    void SetCount(uint32_t count)
    {
        m_count = count;
    }

    bool IsInHand() const
    {
        return m_inHand;
    }
    void SetInHand(bool inHand)
    {
        m_inHand = inHand;
    }

  private:
    std::unique_ptr<CItem> m_item;
    uint32_t m_count = 0;
    bool m_inHand = false;
};

using CInventoryItemControllerPtr = boost::intrusive_ptr<CInventoryItemController>;
