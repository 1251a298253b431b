/*
 * Implements the base task's bookkeeping: name lookup, context storage, empty entry and exit
 * hooks, and the two ways a runner marks a task as taken. A hosting runner uses Assign and
 * Dismiss, which set and clear m_host; a list-based manager uses Hold and Release, which set and
 * clear m_holder. IsFreeFor is the check both paths share. The destructor warns when either mark
 * is still set.
 */
#include "tasks/CGameTask.h"

#include "core/CParams.h"
#include "core/Log.h"
#include "tasks/CTaskCallback.h"

namespace
{
const char* const kChannel = "game.task";
} // namespace

CGameTask::~CGameTask()
{
    if (IsHeld())
        LogPrint(LOG_WARN, kChannel, "Destroying an assigned task");
}

CGameTask* CGameTask::FindTask(const StringEdict<0>& name)
{
    // An empty name never matches, so a search for an empty name finds no unnamed task.
    return !name.Empty() && name == m_name ? this : nullptr;
}

void CGameTask::SetContext(CTaskCallback* context)
{
    m_context = context;
}

void CGameTask::OnEntry()
{
}

void CGameTask::OnExit()
{
}

bool CGameTask::IsFreeFor(const IGameTaskHost* host) const
{
    if (host && host == m_host)
    {
        LogPrint(LOG_TRACE, kChannel, "Repeated task assignment (%s)", GetType().c_str());
        return false;
    }
    if (IsHeld())
    {
        LogPrint(LOG_WARN, kChannel, "Task is already assigned (%s)", GetType().c_str());
        return false;
    }
    return true;
}

bool CGameTask::Assign(IGameTaskHost* host)
{
    // Assign(null) clears the host at once, with no check of which runner held it.
    if (!host)
    {
        m_host = nullptr;
        return true;
    }
    if (!IsFreeFor(host))
        return false;
    m_host = host;
    return true;
}

bool CGameTask::Dismiss(IGameTaskHost* host)
{
    if (!host)
    {
        m_host = nullptr;
        return true;
    }
    if (!m_host)
    {
        LogPrint(LOG_WARN, kChannel, "Task is already dismissed or not yet assigned (%s)", GetType().c_str());
        return false;
    }
    if (host != m_host)
    {
        LogPrint(LOG_WARN, kChannel, "Mismatched task dismissal (%s)", GetType().c_str());
        return false;
    }
    m_host = nullptr;
    return true;
}

CSceneObject* CGameTask::GetSceneObject() const
{
    return m_context ? m_context->GetSceneObject() : nullptr;
}

bool CGameTask::Hold(const CGameTask* holder)
{
    if (!holder)
        return false;
    if (m_holder == holder)
        return true;
    // With a null runner IsFreeFor skips the repeated-host test, so only the held test applies: a
    // hosted task, or one held by another manager, is refused.
    if (!IsFreeFor(nullptr))
        return false;
    m_holder = holder;
    return true;
}

void CGameTask::Release(const CGameTask* holder)
{
    if (m_holder == holder)
        m_holder = nullptr;
}

const CGameTask* CGameTask::GetParentTask() const
{
    // The holder is preferred to the host, and a host that is not itself a task gives null.
    if (m_holder)
        return m_holder;
    return dynamic_cast<const CGameTask*>(m_host);
}

bool CGameTask::IsObligatory(const CParams& params)
{
    bool obligatory = false;
    // True only when the lookup succeeds and the stored value is true.
    return params.GetBool("obligatory", obligatory) && obligatory;
}
