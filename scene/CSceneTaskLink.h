#pragma once

#include "scene/CGenericObjectManagerListener.h"
#include "scene/CSceneManagerListener.h"
#include "scene/Fwd.h"
#include "tasks/ITaskSceneLink.h"

// Keeps the game task manager in step with the scene: it listens to the registry of the scene manager's current
// context, passes on every object leaving it, and follows the scene manager to each new context. The scene
// manager installs it while it exists. Main thread only.
class CSceneTaskLink : public ITaskSceneLink,
                       public CSceneManagerListener,
                       public CGenericObjectManagerListener<CSceneObject>
{
  public:
    ~CSceneTaskLink() override;

    void Connect(CGameTaskManager* manager) override;
    void Disconnect(CGameTaskManager* manager) override;

    void OnSceneContextReplaced(CSceneContext& context) override;
    void OnObjectUnregistered(CSceneObject* object) override;
    void OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager) override;

  private:
    void Follow(CGenericObjectManager<CSceneObject>* registry);

    CGameTaskManager* m_manager = nullptr;                     // not owned
    CGenericObjectManager<CSceneObject>* m_registry = nullptr; // not owned; cleared when it is destroyed
};
