#pragma once

#include "components/Fwd.h"
#include "core/ListenerContainer.h"

#include <deque>
#include <vector>

// How a component manager carries out additions and removals on its component vector. Context<0> applies each
// at once; Context<1> queues them while the manager walks its components (its lock count is above 0) and
// applies them at the next flush, so a component's update may add or remove components of its own type.
namespace ComponentManager
{

class ContextListener
{
  public:
    virtual ~ContextListener() = default;
    /// Before the component is in the vector.
    virtual void OnAdded(const CComponentPtr&)
    {
    }
    /// While the component is still in the vector.
    virtual void OnRemoved(const CComponentPtr&)
    {
    }
};

class ContextBase : public ListenerContainer<ContextListener>
{
  public:
    /// Works on the owning manager's vector and change count, which outlive the context.
    ContextBase(std::vector<CComponentPtr>& components, int& changeCount)
        : m_components(components), m_changeCount(changeCount)
    {
    }
    virtual ~ContextBase() = default;
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;

    /// False when present; else the listeners hear OnAdded, the component is appended and the count moves.
    bool ApplyAdd(CComponent* component);
    /// False when absent; else the listeners hear OnRemoved, the component is erased and the count moves.
    bool ApplyRemove(CComponent* component);
    bool Contains(const CComponent* component) const;

  protected:
    /// Releases every component without telling any listener; the change count moves when any was held.
    void ReleaseAll();

    std::vector<CComponentPtr>& m_components;
    int& m_changeCount;
};

template <int N> class Context;

template <> class Context<0> : public ContextBase
{
  public:
    using ContextBase::ContextBase;

    bool Add(CComponent* component)
    {
        return component && ApplyAdd(component);
    }
    bool Remove(CComponent* component)
    {
        return component && ApplyRemove(component);
    }
    void Clear()
    {
        ReleaseAll();
    }
    int GetLockCount() const
    {
        return 0;
    }
};

template <> class Context<1> : public ContextBase
{
  public:
    using ContextBase::ContextBase;

    /// Applied at once when unlocked; queued (true) while locked.
    bool Add(CComponent* component);
    /// Applied at once when unlocked; queued (true) while locked.
    bool Remove(CComponent* component);
    /// The queued additions, oldest first, then the queued removals.
    void Flush();
    void Clear();

    void Lock()
    {
        ++m_lockCount;
    }
    void Unlock()
    {
        --m_lockCount;
    }
    int GetLockCount() const
    {
        return m_lockCount;
    }
    size_t GetPendingAdditions() const
    {
        return m_pendingAdditions.size();
    }
    size_t GetPendingRemovals() const
    {
        return m_pendingRemovals.size();
    }

  private:
    /// At once when unlocked, else queued in `pending`.
    bool Apply(CComponent* component, std::deque<CComponentPtr>& pending, bool (ContextBase::*apply)(CComponent*));

    int m_lockCount = 0;
    std::deque<CComponentPtr> m_pendingAdditions;
    std::deque<CComponentPtr> m_pendingRemovals;
};

} // namespace ComponentManager
