/*
 * Runs a list of child tasks, held through Hold and Release, and steps them with ProcessTasks from
 * Update. While an update is in progress, RemoveTask and Clear only queue work in m_pendingRemoval
 * and m_pendingDelete, and FlushPending carries it out afterwards. A task may appear in the list
 * more than once; it is released or destroyed only when its last listing goes. m_started records
 * which children have had OnEntry, so each gets at most one OnExit per start.
 */
#include "tasks/CAbstractTaskManager.h"

#include <algorithm>

namespace
{
template <class Container> bool Contains(const Container& container, const CGameTask* task)
{
    return std::find(container.begin(), container.end(), task) != container.end();
}

// Removes only the first match, so one listing of a task that is listed twice stays.
template <class Container> bool EraseOne(Container& container, const CGameTask* task)
{
    auto it = std::find(container.begin(), container.end(), task);
    if (it == container.end())
        return false;
    container.erase(it);
    return true;
}

template <class Container> void EraseAll(Container& container, const CGameTask* task)
{
    container.erase(std::remove(container.begin(), container.end(), task), container.end());
}
} // namespace

CAbstractTaskManager::~CAbstractTaskManager()
{
    // Cleared so that ClearNow's flush runs now rather than returning at once.
    m_updating = false;
    // A child exiting here may add tasks; they are destroyed by the next round.
    while (!m_tasks.empty() || !m_pendingRemoval.empty() || !m_pendingDelete.empty())
        ClearNow();
}

void CAbstractTaskManager::Update(float dt)
{
    // An empty list counts as finished without calling ProcessTasks.
    if (m_tasks.empty())
    {
        m_finished = true;
        return;
    }
    m_updating = true;
    m_finished = false;
    ProcessTasks(dt);
    m_updating = false;
    FlushPending();
    m_finished = m_tasks.empty();
}

bool CAbstractTaskManager::IsFinished() const
{
    // m_unfinishedMode keeps the manager unfinished even when it has no children left.
    return !m_unfinishedMode && m_finished;
}

CGameTask* CAbstractTaskManager::FindTask(const StringEdict<0>& name)
{
    // Checks the manager's own name before its children's, which are searched in list order.
    if (CGameTask* self = CGameTask::FindTask(name))
        return self;
    for (CGameTask* task : m_tasks)
        if (CGameTask* found = task->FindTask(name))
            return found;
    return nullptr;
}

void CAbstractTaskManager::SetContext(CTaskCallback* context)
{
    CGameTask::SetContext(context);
    for (CGameTask* task : m_tasks)
        task->SetContext(context);
}

bool CAbstractTaskManager::AddTask(CGameTask* task)
{
    if (!Accept(task))
        return false;
    m_tasks.push_back(task);
    return true;
}

bool CAbstractTaskManager::RemoveTask(CGameTask* task)
{
    // Answers true even when the removal is only queued during an update; the task stays listed
    // until the flush.
    if (!task || !Contains(m_tasks, task))
        return false;
    if (m_updating)
        m_pendingRemoval.push_back(task);
    else
        RemoveNow(task);
    return true;
}

void CAbstractTaskManager::Clear()
{
    if (!m_updating)
    {
        ClearNow();
        return;
    }
    // Queues each listed task once into both lists; a task already queued for removal is neither
    // queued again nor destroyed by this call.
    for (CGameTask* task : m_tasks)
        if (!Contains(m_pendingRemoval, task))
        {
            m_pendingRemoval.push_back(task);
            m_pendingDelete.push_back(task);
        }
}

bool CAbstractTaskManager::IsStarted(const CGameTask* task) const
{
    return m_started.count(task) != 0;
}

bool CAbstractTaskManager::IsListed(const CGameTask* task) const
{
    return Contains(m_tasks, task);
}

bool CAbstractTaskManager::Accept(CGameTask* task)
{
    // CanTake runs first, so a refused task is never held.
    return CanTake(task) && task->Hold(this);
}

bool CAbstractTaskManager::IsPendingRemoval(const CGameTask* task) const
{
    return Contains(m_pendingRemoval, task);
}

bool CAbstractTaskManager::RunChild(CGameTask* task, float dt)
{
    // insert reports a first start, so OnEntry runs once, before the first Update, and not on
    // every tick.
    if (m_started.insert(task).second)
        task->OnEntry();
    task->Update(dt);
    return task->IsFinished();
}

void CAbstractTaskManager::RetireFinished(TaskList::iterator position)
{
    CGameTask* task = *position;
    task->OnExit();
    m_started.erase(task);
    m_tasks.erase(position);
    // A task listed twice, e.g. at positions 0 and 3, whose one position finished here is still
    // listed, so it is neither released nor destroyed.
    const bool stillListed = IsListed(task);
    if (Contains(m_pendingDelete, task))
    {
        // Cleared during this tick: the flush takes the other positions out and destroys it then.
        if (stillListed)
            return;
        EraseAll(m_pendingDelete, task);
        EraseAll(m_pendingRemoval, task);
        Destroy(task);
    }
    else if (EraseOne(m_pendingRemoval, task))
    {
        // Handed back by RemoveTask during this tick: the caller owns it again.
        if (!stillListed)
            task->Release(this);
    }
    else if (!stillListed)
    {
        Destroy(task);
    }
}

void CAbstractTaskManager::Destroy(CGameTask* task)
{
    // Released before delete, while the task still exists.
    task->Release(this);
    delete task;
}

void CAbstractTaskManager::RemoveNow(CGameTask* task)
{
    // Out of the started set before OnExit, so that a child removing itself again is not exited twice.
    if (m_started.erase(task) != 0)
        task->OnExit();
    if (!EraseOne(m_tasks, task))
        return;
    // Released only when its last listing is gone.
    if (!IsListed(task))
        task->Release(this);
}

void CAbstractTaskManager::FlushPending()
{
    // Does nothing during an update; Update flushes once m_updating is cleared.
    if (m_updating)
        return;
    // Children exiting here may change the lists again: take one entry at a time.
    while (!m_pendingRemoval.empty())
    {
        CGameTask* task = m_pendingRemoval.front();
        m_pendingRemoval.erase(m_pendingRemoval.begin());
        RemoveNow(task);
    }
    while (!m_pendingDelete.empty())
    {
        CGameTask* task = m_pendingDelete.front();
        // Every queued copy and every listing go at once, so a task that is queued or listed twice
        // is exited and destroyed only once.
        EraseAll(m_pendingDelete, task);
        EraseAll(m_tasks, task);
        if (m_started.erase(task) != 0)
            task->OnExit();
        Destroy(task);
    }
}

void CAbstractTaskManager::ClearNow()
{
    FlushPending();
    TaskList tasks;
    // Works on a swapped-out list, so children that add tasks while exiting put them into m_tasks,
    // not into the list being walked.
    tasks.swap(m_tasks);
    // A task listed twice is destroyed once.
    std::vector<CGameTask*> distinct;
    for (CGameTask* task : tasks)
        if (!Contains(distinct, task))
            distinct.push_back(task);
    for (CGameTask* task : distinct)
    {
        // A child exiting before it may have put it back: then it stays.
        if (IsListed(task))
            continue;
        if (m_started.erase(task) != 0)
            task->OnExit();
        Destroy(task);
    }
}
