#pragma once

#include "tasks/Fwd.h"

// Told of every top-level task the game task manager registers and unregisters.
class CGameTaskManagerListener
{
  public:
    virtual ~CGameTaskManagerListener() = default;

    /// `object` is the scene object the task is bound to, or null.
    virtual void OnTaskRegistered(CGameTask* task, CSceneObject* object) = 0;
    /// Called before the task is exited and destroyed.
    virtual void OnTaskUnregistered(CGameTask* task, CSceneObject* object) = 0;
};
