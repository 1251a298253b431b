#include "tasks/CAdvancedTaskManager.h"

#include <algorithm>
#include <iterator>

CAdvancedTaskManager::~CAdvancedTaskManager()
{
    m_updating = 0;
    // A child exiting here may add tasks; they are destroyed by the next round.
    while (!m_entries.empty() || !m_pendingAdd.empty() || !m_pendingUrgent.empty() || !m_pendingRemove.empty())
        Clear();
}

const StringEdict<0>& CAdvancedTaskManager::TypeName()
{
    static const StringEdict<0> s_name("AdvancedTaskManager");
    return s_name;
}

const StringEdict<0>& CAdvancedTaskManager::GetType() const
{
    return TypeName();
}

void CAdvancedTaskManager::Update(float dt)
{
    ++m_updating;
    if (!m_entries.empty())
    {
        if (m_parallel)
        {
            // Additions and removals wait for the flush, so the list holds still during the walk.
            for (EntryList::iterator entry = m_entries.begin(); entry != m_entries.end();)
                StepEntry(entry++, dt);
        }
        else
        {
            StepEntry(m_entries.begin(), dt);
        }
    }
    if (m_updating > 0)
        --m_updating;
    FlushPending();
}

bool CAdvancedTaskManager::IsFinished() const
{
    if (m_infinite)
        return false;
    return m_done || (m_entries.empty() && m_pendingAdd.empty() && m_pendingUrgent.empty());
}

CGameTask* CAdvancedTaskManager::FindTask(const StringEdict<0>& name)
{
    if (CGameTask* self = CGameTask::FindTask(name))
        return self;
    for (const Entry& entry : m_entries)
        if (CGameTask* found = entry.task->FindTask(name))
            return found;
    return nullptr;
}

void CAdvancedTaskManager::SetContext(CTaskCallback* context)
{
    CGameTask::SetContext(context);
    for (const Entry& entry : m_entries)
        entry.task->SetContext(context);
}

bool CAdvancedTaskManager::AddTask(CGameTask* task)
{
    if (m_updating)
        return Queue(m_pendingAdd, task);
    return AddTaskNow(task, false);
}

bool CAdvancedTaskManager::AddUrgentTask(CGameTask* task)
{
    if (m_updating)
        return Queue(m_pendingUrgent, task);
    return AddTaskNow(task, true);
}

bool CAdvancedTaskManager::RemoveTask(CGameTask* task)
{
    if (!task || FindEntry(task) == m_entries.end())
        return false;
    if (m_updating)
        QueueRemoval(task);
    else
        RemoveTaskNow(task);
    return true;
}

void CAdvancedTaskManager::Clear()
{
    FlushPending();
    for (const Entry& entry : m_entries)
        QueueRemoval(entry.task);
    FlushPending();
}

bool CAdvancedTaskManager::Queue(std::deque<CGameTask*>& queue, CGameTask* task)
{
    // Checked now as well as when the task is added, so that the caller learns of a refusal. The caller has given
    // the task up: it is held until it is added, so that no other runner takes it (and destroys it) meanwhile.
    if (!CanTake(task) || !task->IsFreeFor(this) || !task->Hold(this))
        return false;
    queue.push_back(task);
    return true;
}

bool CAdvancedTaskManager::AddTaskNow(CGameTask* task, bool front)
{
    if (!task)
        return false;
    task->Release(this); // held while it was queued
    if (FindEntry(task) != m_entries.end())
        return false;
    // Assign refuses (and logs) a task that another runner holds.
    if (!CanTake(task) || !task->Assign(this))
        return false;
    const Entry entry{task, EntryState::New};
    if (front)
        m_entries.push_front(entry);
    else
        m_entries.push_back(entry);
    if (m_infinite)
        m_done = false;
    task->SetContext(GetContext());
    return true;
}

void CAdvancedTaskManager::RemoveTaskNow(CGameTask* task)
{
    EntryList::iterator entry = FindEntry(task);
    if (entry == m_entries.end())
        return;
    if (entry->state == EntryState::Running)
    {
        // Marked exited first, so that a child removing itself from OnExit is not exited twice.
        entry->state = EntryState::Finished;
        task->OnExit();
        entry = FindEntry(task);
        if (entry == m_entries.end())
            return;
    }
    m_entries.erase(entry);
    task->Dismiss(this);
    task->SetContext(nullptr);
    delete task;
}

void CAdvancedTaskManager::StepEntry(EntryList::iterator entry, float dt)
{
    CGameTask* task = entry->task;
    if (entry->state == EntryState::Finished)
        return;
    if (entry->state == EntryState::New)
    {
        entry->state = EntryState::Running;
        task->OnEntry();
    }
    task->Update(dt);
    if (!task->IsFinished())
        return;
    task->OnExit();
    entry->state = EntryState::Finished;
    if (m_looped)
    {
        entry->state = EntryState::New;
        if (!m_parallel)
            m_entries.splice(m_entries.end(), m_entries, entry);
        return;
    }
    QueueRemoval(task);
    if (m_anyTask)
        m_done = true;
}

void CAdvancedTaskManager::FlushPending()
{
    if (m_updating != 0)
        return;
    // Children exiting here may queue more: take one task at a time.
    while (!m_pendingUrgent.empty())
    {
        CGameTask* task = m_pendingUrgent.front();
        m_pendingUrgent.pop_front();
        AddTaskNow(task, true);
    }
    while (!m_pendingAdd.empty())
    {
        CGameTask* task = m_pendingAdd.front();
        m_pendingAdd.pop_front();
        AddTaskNow(task, false);
    }
    while (!m_pendingRemove.empty())
    {
        CGameTask* task = m_pendingRemove.front();
        m_pendingRemove.pop_front();
        RemoveTaskNow(task);
    }
}

void CAdvancedTaskManager::QueueRemoval(CGameTask* task)
{
    // Queued once: a destroyed task's address must not be compared again after its removal.
    if (std::find(m_pendingRemove.begin(), m_pendingRemove.end(), task) == m_pendingRemove.end())
        m_pendingRemove.push_back(task);
}

CAdvancedTaskManager::EntryList::iterator CAdvancedTaskManager::FindEntry(const CGameTask* task)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [task](const Entry& entry) { return entry.task == task; });
}

bool RunTasksInParallel(CTaskManager* target, CGameTask* first, CGameTask* second)
{
    if (!target)
        return false;
    CAdvancedTaskManager* manager = new CAdvancedTaskManager();
    manager->SetParallel(true);
    manager->AddTask(first);
    manager->AddTask(second);
    if (target->AddTask(manager))
        return true;
    delete manager;
    return false;
}
