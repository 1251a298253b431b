/*
 * Ends at the first key or mouse-button event after entry, or when the time-out has run down.
 */
#include "tasks/CWaitInputTimeoutTask.h"

#include "core/CParams.h"

const StringEdict<0>& CWaitInputTimeoutTask::TypeName()
{
    static const StringEdict<0> s_name("WaitInputTimeoutTask");
    return s_name;
}

const StringEdict<0>& CWaitInputTimeoutTask::GetType() const
{
    return TypeName();
}

void CWaitInputTimeoutTask::SetParams(const CParams& params)
{
    CCustomTask::SetParams(params);
    params.GetFloat("timeout", m_timeout);
}

void CWaitInputTimeoutTask::OnEntry()
{
    m_remaining = m_timeout;
    BeginListening();
}

void CWaitInputTimeoutTask::Update(float dt)
{
    if (m_done)
        return;
    // Time-out example: 1.0 with dt 0.6 leaves 0.4, then -0.2, and only the third update sets
    // m_done.
    if (m_remaining > 0.0f)
        m_remaining -= dt;
    else
        m_done = true;
}

bool CWaitInputTimeoutTask::IsFinished() const
{
    return m_done;
}

void CWaitInputTimeoutTask::OnExit()
{
    EndListening();
}
