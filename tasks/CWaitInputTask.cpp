/*
 * Waits for input through its listener: listening starts at entry and stops at exit, and the task
 * finishes once an event sets m_done.
 */
#include "tasks/CWaitInputTask.h"

const StringEdict<0>& CWaitInputTask::TypeName()
{
    static const StringEdict<0> s_name("WaitInputTask");
    return s_name;
}

const StringEdict<0>& CWaitInputTask::GetType() const
{
    return TypeName();
}

void CWaitInputTask::OnEntry()
{
    BeginListening();
}

void CWaitInputTask::Update(float)
{
}

bool CWaitInputTask::IsFinished() const
{
    return m_done;
}

void CWaitInputTask::OnExit()
{
    EndListening();
}
