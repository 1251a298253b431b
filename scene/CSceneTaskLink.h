#pragma once

#include "scene/CSceneRegistryFollower.h"
#include "scene/Fwd.h"
#include "tasks/ITaskSceneLink.h"

// Keeps the game task manager in step with the scene: it listens to the registry of the scene manager's current
// context, passes on every object leaving it, and follows the scene manager to each new context. The scene
// manager installs it while it exists. Main thread only.
class CSceneTaskLink : public ITaskSceneLink, public CSceneRegistryFollower
{
  public:
    void Connect(CGameTaskManager* manager) override;
    void Disconnect(CGameTaskManager* manager) override;

    void OnSceneContextReplaced(CSceneContext& context) override;
    void OnObjectUnregistered(CSceneObject* object) override;

  private:
    CGameTaskManager* m_manager = nullptr; // not owned
};
