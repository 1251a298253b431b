/*
 * Implements the counted item of one slot: it owns one CItem and keeps a count whose growth and
 * shrinking follow that item's "stack" and "numerical" flags. Both count changes do nothing
 * without an item and return the count they leave.
 */
#include "game/inventory/CInventoryItemController.h"

#include "game/inventory/ItemProtoParams.h"

CInventoryItemController::CInventoryItemController() = default;

CInventoryItemController::~CInventoryItemController() = default;

boost::intrusive_ptr<CInventoryItemController> CInventoryItemController::From(const IInventoryEntryPtr& entry)
{
    return boost::intrusive_ptr<CInventoryItemController>(dynamic_cast<CInventoryItemController*>(entry.get()));
}

Name CInventoryItemController::GetItemId() const
{
    return m_item ? m_item->GetId() : Name();
}

bool CInventoryItemController::SetItem(std::unique_ptr<CItem> item)
{
    // The old item is moved into a local, so it is deleted on return, after the new one is in
    // place.
    const std::unique_ptr<CItem> old = std::move(m_item);
    m_item = std::move(item);
    return m_item != nullptr;
}

uint32_t CInventoryItemController::AddCount(uint32_t n)
{
    if (!m_item)
        return m_count;
    if (n == 0)
        n = 1;
    const bool stacks =
        GetItemBool(m_item.get(), ItemFlags::Stack(), false) && GetItemBool(m_item.get(), ItemFlags::Numerical(), true);
    if (stacks)
        m_count = n > UINT32_MAX - m_count ? UINT32_MAX : m_count + n; // a count never wraps to a small one
    else
        m_count = 1;
    return m_count;
}

uint32_t CInventoryItemController::RemoveCount(uint32_t n)
{
    if (!m_item)
        return m_count;
    uint32_t amount = n;
    if (n == 0)
    {
        const bool wholeStack = GetItemBool(m_item.get(), ItemFlags::Stack(), false) &&
                                !GetItemBool(m_item.get(), ItemFlags::Numerical(), true);
        amount = wholeStack ? m_count : 1;
    }
    // Clamps at zero: removing 5 from a count of 3 leaves 0.
    m_count = amount >= m_count ? 0 : m_count - amount;
    return m_count;
}
