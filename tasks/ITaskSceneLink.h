#pragma once

#include "tasks/Fwd.h"

// How the game task manager hears of the scene, which lives in a layer above it. The scene layer fills this in
// at start-up (CGameTaskManager::SetSceneLink): connecting subscribes the manager to the scene-object registry
// of the scene manager's current context and follows the scene manager when it replaces its context, passing
// on every unregistered object (CGameTaskManager::OnObjectUnregistered) and every replacement
// (CGameTaskManager::OnSceneContextReplaced); disconnecting ends both.
class ITaskSceneLink
{
  public:
    virtual ~ITaskSceneLink() = default;

    virtual void Connect(CGameTaskManager* manager) = 0;
    virtual void Disconnect(CGameTaskManager* manager) = 0;
};
