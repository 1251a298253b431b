/*
 * OnStart runs after the base entry, and an exit reports OnComplete or OnAbort only when an entry
 * came first.
 */
#include "game/interface/CSafetyTask.h"

void CSafetyTask::OnEntry()
{
    CGameTask::OnEntry();
    m_entered = true;
    OnStart();
}

void CSafetyTask::OnExit()
{
    if (m_entered)
    {
        if (IsFinished())
            OnComplete();
        else
            OnAbort();
    }
    m_entered = false;
    CGameTask::OnExit();
}
