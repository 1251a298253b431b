/*
 * Refuses tasks that would make a manager contain itself.
 */
#include "tasks/CTaskManager.h"

#include "core/Log.h"

bool CTaskManager::CanTake(const CGameTask* task) const
{
    if (!task)
        return false;
    // Walks up from this manager; meeting the task means it is this manager or an ancestor.
    for (const CGameTask* level = this; level; level = level->GetParentTask())
        if (level == task)
        {
            LogPrint(LOG_WARN, "game.task", "Attempt to add a task to its own tree (%s)", task->GetType().c_str());
            return false;
        }
    return true;
}
