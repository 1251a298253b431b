#pragma once

#include "core/ListenerContainer.h"
#include "game/hiddenobjects/Fwd.h"

#include <map>
#include <vector>

// Told when the hidden-object manager registers or drops a controller. The supervisor is the one listener.
class CHiddenObjectManagerListener
{
  public:
    virtual void OnControllerAdded(CHiddenObjectControllerPtr controller) = 0;
    virtual void OnControllerRemoved(CHiddenObjectControllerPtr controller) = 0;

  protected:
    virtual ~CHiddenObjectManagerListener() = default;
};

// One controller per hidden-object component ("item.hiddenobject") of the current component context: new
// components get one once their item has a variant (Synchronize), controllers whose component is gone or was
// taken out of its aggregate are removed (Purge). A member of the supervisor, driven only by it. Main thread only.
class CHiddenObjectManager : public ListenerContainer<CHiddenObjectManagerListener>
{
  public:
    using Controllers = std::vector<CHiddenObjectControllerPtr>;

    CHiddenObjectManager();
    ~CHiddenObjectManager();
    CHiddenObjectManager(const CHiddenObjectManager&) = delete;
    CHiddenObjectManager& operator=(const CHiddenObjectManager&) = delete;

    /// Looks for new components when the component manager changed since the last look (always with `force`).
    /// False when there is no component context, no manager of hidden-object components, or nothing changed.
    bool Synchronize(bool force);
    /// Removes the controllers that lost their component or whose component has no parent.
    void Purge();
    /// A controller, attached and registered, for a component that has none yet; nothing for null.
    void AddComponent(const CHiddenObjectComponentPtr& component);
    void RegisterController(const CHiddenObjectControllerPtr& controller);
    /// Forgets the controller; one not yet removed is detached and set Removed (22:1).
    void UnregisterController(const CHiddenObjectControllerPtr& controller);
    /// The controller registered for the component; a null pointer for none or a null component.
    const CHiddenObjectControllerPtr& FindController(const CHiddenObjectComponent* component) const;
    /// Forgets everything without events or listener calls.
    void Clear();

    const Controllers& GetControllers() const
    {
        return m_controllers;
    }
    int GetVersion() const
    {
        return m_version;
    }

  private:
    int m_version = 0;
    std::map<const CHiddenObjectComponent*, CHiddenObjectControllerPtr> m_byComponent;
    Controllers m_controllers;
};
