#pragma once

#include "components/CComponent.h"

#include <vector>

class CComponentManager;
class IActiveObjectComponent;

/// An active object as the controller keeps it: the counted component and its interface (null when the component
/// is not an active object).
struct ActiveObjectEntry
{
    CComponentPtr component;
    IActiveObjectComponent* object = nullptr; // the component's interface, alive while `component` is held
};

// The active objects the controller may hit-test, sorted by the identity (address) of their components. Main
// thread only.
class CActiveObjectManager
{
  public:
    CActiveObjectManager() = default;
    virtual ~CActiveObjectManager() = default;
    CActiveObjectManager(const CActiveObjectManager&) = delete;
    CActiveObjectManager& operator=(const CActiveObjectManager&) = delete;

    /// Empties the list, then adds every component of `manager`, in its order.
    void Rebuild(const CComponentManager& manager);
    /// Inserts the component at its place (found by bisection), with its interface; nothing for null or a
    /// component already listed.
    void Add(const CComponentPtr& component);
    /// Takes the component out; false when it is not listed.
    bool Remove(const CComponent* component);
    void Clear()
    {
        m_entries.clear();
    }
    const std::vector<ActiveObjectEntry>& GetEntries() const
    {
        return m_entries;
    }

  private:
    std::vector<ActiveObjectEntry>::iterator Find(const CComponent* component);

    std::vector<ActiveObjectEntry> m_entries;
};
