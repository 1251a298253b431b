/*
 * Applies additions and removals to a manager's shared component vector, telling listeners first.
 * Context<1> queues them while locked until Flush replays them in order. Every change that takes
 * effect moves the shared change count.
 */
#include "components/ComponentManagerContext.h"

#include "components/CComponent.h"

#include <algorithm>

namespace ComponentManager
{

bool ContextBase::Contains(const CComponent* component) const
{
    return std::find(m_components.begin(), m_components.end(), component) != m_components.end();
}

bool ContextBase::ApplyAdd(CComponent* component)
{
    if (Contains(component))
        return false;
    // This local counted pointer keeps the component alive while listeners run, even if one of
    // them drops every other hold on it.
    const CComponentPtr keep(component);
    NotifyListeners([&](ContextListener* listener) { listener->OnAdded(keep); });
    // A listener may have added it meanwhile.
    if (Contains(component))
        return false;
    m_components.push_back(keep);
    ++m_changeCount;
    return true;
}

bool ContextBase::ApplyRemove(CComponent* component)
{
    if (!Contains(component))
        return false;
    const CComponentPtr keep(component);
    NotifyListeners([&](ContextListener* listener) { listener->OnRemoved(keep); });
    // The component is searched for again because a listener may have removed it or reshaped the
    // vector, which would make an earlier iterator stale.
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it == m_components.end())
        return false;
    m_components.erase(it);
    ++m_changeCount;
    return true;
}

void ContextBase::ReleaseAll()
{
    // Moved out first: a component deleted here may release others, and none of that may touch the vector.
    std::vector<CComponentPtr> released;
    released.swap(m_components);
    // Consumers that cache a view of the components by the change count must see that it is gone.
    if (!released.empty())
        ++m_changeCount;
    released.clear();
}

bool Context<1>::Add(CComponent* component)
{
    return Apply(component, m_pendingAdditions, &ContextBase::ApplyAdd);
}

bool Context<1>::Remove(CComponent* component)
{
    return Apply(component, m_pendingRemovals, &ContextBase::ApplyRemove);
}

bool Context<1>::Apply(CComponent* component, std::deque<CComponentPtr>& pending,
                       bool (ContextBase::*apply)(CComponent*))
{
    if (!component)
        return false;
    // When unlocked, the change is applied at once and its real result returned. When locked, it
    // is queued and reports true, even for a duplicate that the later apply will reject.
    if (m_lockCount == 0)
        return (this->*apply)(component);
    pending.emplace_back(component);
    return true;
}

void Context<1>::Flush()
{
    for (auto [pending, apply] : {std::make_pair(&m_pendingAdditions, &ContextBase::ApplyAdd),
                                  std::make_pair(&m_pendingRemovals, &ContextBase::ApplyRemove)})
        while (!pending->empty())
        {
            // The entry is copied and popped before it is applied, so the deque stays consistent
            // if listeners add to it. Anything added meanwhile is drained before the loop ends.
            const CComponentPtr component = pending->front();
            pending->pop_front();
            (this->*apply)(component.get());
        }
}

void Context<1>::Clear()
{
    // The lock makes adds and removes triggered while components are released queue instead of
    // touching the vector. Pending entries taken before the release are dropped, never applied.
    Lock();
    std::deque<CComponentPtr> additions, removals;
    additions.swap(m_pendingAdditions);
    removals.swap(m_pendingRemovals);
    ReleaseAll();
    additions.clear();
    removals.clear();
    Unlock();
}

} // namespace ComponentManager
