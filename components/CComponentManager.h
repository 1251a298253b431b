#pragma once

#include "components/CComponent.h"
#include "components/CComponentManagerListener.h"
#include "core/Guid.h"
#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <vector>

// Holds the type id that an object serves.
class IdentifierConsumer
{
  public:
    explicit IdentifierConsumer(const ComponentTypeId* type) : m_type(type)
    {
    }
    /// The managed type (never null for a manager made by IComponentManager<T>).
    const ComponentTypeId* GetTypeId() const
    {
        return m_type;
    }

  protected:
    ~IdentifierConsumer() = default;

  private:
    const ComponentTypeId* m_type; // a static id, not owned
};

// The manager of the live components of one type: it holds them in the order of their arrival, counts every
// arrival and departure, and tells its listeners. IComponentManager<T> is the one implementation; consumers
// that iterate all components of one type keep the change count they saw and rebuild their view only when it
// moved. Main thread only.
class CComponentManager : public IdentifierConsumer, public ListenerContainer<CComponentManagerListener>
{
  public:
    explicit CComponentManager(const ComponentTypeId* type) : IdentifierConsumer(type)
    {
    }
    virtual ~CComponentManager() = default;
    CComponentManager(const CComponentManager&) = delete;
    CComponentManager& operator=(const CComponentManager&) = delete;

    /// Releases every component without telling anyone (pending changes included).
    virtual void Clear() = 0;
    /// False for null or a component of another class, and for one already held when applied at once.
    virtual bool Add(CComponent* component) = 0;
    /// False for null, and for one not held when applied at once.
    virtual bool Remove(CComponent* component) = 0;
    /// Applies queued changes, drops at most one component that only the manager still holds, and ticks
    /// update-trait components.
    virtual void Update(float dt) = 0;
    /// Renders every component's display object (render-trait types; nothing for the others).
    virtual void Render() = 0;
    /// The first component from the front with that GUID; null for the all-zero GUID (which is no GUID) and for
    /// types without the unique trait.
    virtual CComponentPtr FindByGUID(const Guid& guid) const = 0;
    /// The first component from the front with that unique name; null for the empty name and for types without
    /// the unique trait.
    virtual CComponentPtr FindByName(Name name) const = 0;

    /// A component whose path is `path`, looking alternately from the front and the back; null when none and
    /// for the empty path (which unnamed orphans share).
    CComponentPtr FindByPath(Name path) const;

    const std::vector<CComponentPtr>& GetComponents() const
    {
        return m_components;
    }
    /// Moves with every addition and removal that takes effect.
    int GetChangeCount() const
    {
        return m_changeCount;
    }

  protected:
    /// Removes (at once) the last component that only this manager references; false when there is none.
    bool DropOneUnreferenced();

    std::vector<CComponentPtr> m_components;
    int m_changeCount = 0;
};
