#pragma once

#include "tasks/CGameTask.h"
#include "tasks/ITaskManager.h"

// The base of every manager: a task that runs other tasks, reached as a task and as a container.
class CTaskManager : public CGameTask, public ITaskManager
{
  protected:
    /// False for null, for this manager and for a task whose tree holds this manager (a manager inside itself
    /// would run itself without end); the latter two are logged.
    bool CanTake(const CGameTask* task) const;
};
