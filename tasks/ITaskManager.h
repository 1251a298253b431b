#pragma once

#include "tasks/Fwd.h"

// A container of tasks.
class ITaskManager
{
  public:
    virtual ~ITaskManager() = default;

    /// Takes the task over. True when the manager holds it now or has queued it; false leaves it with the caller.
    virtual bool AddTask(CGameTask* task) = 0;
    /// False when the task is not a child. What becomes of a removed child depends on the manager.
    virtual bool RemoveTask(CGameTask* task) = 0;
    /// Takes every child out and destroys it.
    virtual void Clear() = 0;
};
