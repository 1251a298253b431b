#include "tasks/CQueueTaskManager.h"

#include <algorithm>
#include <iterator>

const StringEdict<0>& CQueueTaskManager::TypeName()
{
    static const StringEdict<0> s_name("QueueTaskManager");
    return s_name;
}

const StringEdict<0>& CQueueTaskManager::GetType() const
{
    return TypeName();
}

bool CQueueTaskManager::AddUrgentTask(CGameTask* task)
{
    if (!Accept(task))
        return false;
    if (IsUpdating())
        m_urgent.push_back(task);
    else
        m_tasks.push_front(task);
    return true;
}

void CQueueTaskManager::ProcessTasks(float dt)
{
    CGameTask* front = m_tasks.front();
    const bool finished = RunChild(front, dt);
    if (finished)
        RetireFinished(m_tasks.begin());
    if (m_urgent.empty())
        return;
    std::vector<CGameTask*> urgent;
    urgent.swap(m_urgent);
    if (finished)
    {
        // Each before the current front: the one added last runs first.
        for (CGameTask* task : urgent)
            m_tasks.push_front(task);
    }
    else
    {
        // Each right behind the running child, which keeps running; the one added last follows it first.
        for (CGameTask* task : urgent)
            m_tasks.insert(std::next(m_tasks.begin()), task);
    }
}

bool CQueueTaskManager::IsListed(const CGameTask* task) const
{
    return CAbstractTaskManager::IsListed(task) || std::find(m_urgent.begin(), m_urgent.end(), task) != m_urgent.end();
}
