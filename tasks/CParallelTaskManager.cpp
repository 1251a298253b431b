#include "tasks/CParallelTaskManager.h"

#include "core/Log.h"

#include <iterator>

const StringEdict<0>& CParallelTaskManager::TypeName()
{
    static const StringEdict<0> s_name("ParallelTaskManager");
    return s_name;
}

const StringEdict<0>& CParallelTaskManager::GetType() const
{
    return TypeName();
}

bool CParallelTaskManager::AddTask(CGameTask* task)
{
    if (task && IsListed(task))
    {
        LogPrint(LOG_WARN, "tasks.parallel-task-manager", "Attempt to add existing task");
        return false;
    }
    return CAbstractTaskManager::AddTask(task);
}

void CParallelTaskManager::ProcessTasks(float dt)
{
    // The successor is read before a position is handled: children appended meanwhile are reached in this
    // walk, unless they were appended while the last position was handled.
    for (TaskList::iterator position = m_tasks.begin(); position != m_tasks.end();)
    {
        TaskList::iterator next = std::next(position);
        CGameTask* task = *position;
        if (!IsPendingRemoval(task) && RunChild(task, dt))
        {
            RetireFinished(position);
            if (m_mode == modeAny)
                Clear();
        }
        position = next;
    }
}
