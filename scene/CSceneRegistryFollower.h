#pragma once

#include "scene/CGenericObjectManagerListener.h"
#include "scene/CSceneManagerListener.h"
#include "scene/Fwd.h"

// A listener of the registry of the scene manager's current context: it joins the scene manager's listeners,
// listens to the current registry, moves to each new context's registry and forgets a registry that is
// destroyed. The scene-event dispatcher and the task model's scene link derive it. Main thread only.
class CSceneRegistryFollower : public CSceneManagerListener, public CGenericObjectManagerListener<CSceneObject>
{
  public:
    /// Stops following.
    ~CSceneRegistryFollower() override;

    /// Listens to the new context's registry; an override calls this one first.
    void OnSceneContextReplaced(CSceneContext& context) override;
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager) override;

    /// The registry listened to; null before following, after stopping, and when it went and no context followed.
    CGenericObjectManager<CSceneObject>* GetFollowedRegistry() const
    {
        return m_registry;
    }

  protected:
    CSceneRegistryFollower() = default;

    /// Joins the manager's listeners and listens to its current registry.
    void FollowScene(CSceneManager& manager);
    /// Leaves the registry and the scene manager's listeners (when the manager still exists).
    void StopFollowingScene();

  private:
    void Follow(CGenericObjectManager<CSceneObject>* registry);

    CGenericObjectManager<CSceneObject>* m_registry = nullptr; // not owned; cleared when it is destroyed
};
