// The inventory's visible window: the slots first..last of the row that the panel shows, at most a page of them.
#include "game/inventory/CInventory.h"

#include "interactive/CInventoryListener.h"

#include <algorithm>

namespace
{
// Window arithmetic runs in 64 bits: scripts may name any index, and a saved window may hold any value.
int32_t ToIndex(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
} // namespace

void CInventory::SetPageSize(uint32_t pageSize)
{
    if (pageSize == 0)
        pageSize = 4;
    if (pageSize == m_pageSize)
        return;
    m_pageSize = pageSize;
    UpdateVisibleCount();
}

void CInventory::UpdateVisibleCount()
{
    const uint32_t visible = std::min<uint32_t>(GetSlotCount(), m_pageSize);
    if (visible == m_visible)
        return;
    m_last = ToIndex(int64_t(m_first) + visible - 1);
    m_visible = visible;
    Scroll(0);
    Tell([](CInventoryListener* listener) { listener->OnInventoryChanged(); });
}

void CInventory::ClampWindow(int64_t& first, int64_t& last) const
{
    const int64_t n = GetSlotCount();
    if (n <= m_pageSize)
    {
        first = 0;
        last = n - 1;
    }
    else if (m_wrap)
    {
        first = (first % n + n) % n;
        last = (last % n + n) % n;
    }
    else
    {
        const int64_t visible = m_visible;
        if (first < 0)
        {
            first = 0;
            last = std::min(visible - 1, n - 1);
        }
        if (last > n - 1)
        {
            last = n - 1;
            first = std::max<int64_t>(n - visible, 0);
        }
    }
}

bool CInventory::Scroll(int32_t delta)
{
    UpdateVisibleCount();
    int64_t first = int64_t(m_first) + delta;
    int64_t last = int64_t(m_last) + delta;
    ClampWindow(first, last);
    if (first == m_first && last == m_last)
        return false;
    m_first = ToIndex(first);
    m_last = ToIndex(last);
    Tell([](CInventoryListener* listener) { listener->OnInventoryChanged(); });
    return true;
}

bool CInventory::ScrollForward(uint32_t steps)
{
    const int64_t amount = int64_t(m_scrollUnit) * (steps != 0 ? steps : m_defaultSteps);
    return Scroll(ToIndex(amount));
}

bool CInventory::ScrollBackward(uint32_t steps)
{
    const int64_t amount = int64_t(m_scrollUnit) * (steps != 0 ? steps : m_defaultSteps);
    return Scroll(ToIndex(-amount));
}

bool CInventory::WouldScroll(int64_t delta) const
{
    if (m_lockCount != 0)
        return false;
    int64_t first = int64_t(m_first) + delta;
    int64_t last = int64_t(m_last) + delta;
    ClampWindow(first, last);
    return first != m_first || last != m_last;
}

bool CInventory::CanScrollForward(uint32_t steps) const
{
    return WouldScroll(int64_t(m_scrollUnit) * (steps != 0 ? steps : m_defaultSteps));
}

bool CInventory::CanScrollBackward(uint32_t steps) const
{
    return WouldScroll(-int64_t(m_scrollUnit) * (steps != 0 ? steps : m_defaultSteps));
}

bool CInventory::ScrollTo(int32_t index)
{
    UpdateVisibleCount();
    // Only the wrap flag makes a window that runs over the end of the row (last before first); without it an
    // empty row (0..-1) or a one-slot window is no wrapped window.
    const bool wrapped = m_wrap && m_first > m_last;
    if ((index >= m_first && index <= m_last) || (wrapped && (index >= m_first || index <= m_last)))
        return true;
    return Scroll(ToIndex(int64_t(index) - m_pageSize / 2 - m_first));
}

bool CInventory::ScrollToSlot(const Inventory::SlotPtr& slot)
{
    const int32_t index = IndexOfSlot(slot);
    return index >= 0 && ScrollTo(index);
}

bool CInventory::ScrollLock(bool lock)
{
    if (lock)
    {
        ++m_lockCount;
        Tell([](CInventoryListener* listener) { listener->OnInventoryChanged(); });
        return true;
    }
    if (m_lockCount == 0)
        return false;
    --m_lockCount;
    Tell([](CInventoryListener* listener) { listener->OnInventoryChanged(); });
    return m_lockCount > 0;
}
