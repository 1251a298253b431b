/*
 * Counts a fixed wait down from each entry and reports finished once nothing remains.
 */
#include "tasks/CWaitTask.h"

#include "core/CParams.h"

const StringEdict<0>& CWaitTask::TypeName()
{
    static const StringEdict<0> s_name("WaitTask");
    return s_name;
}

const StringEdict<0>& CWaitTask::GetType() const
{
    return TypeName();
}

void CWaitTask::SetParams(const CParams& params)
{
    CCustomTask::SetParams(params);
    params.GetFloat("wait", m_wait);
}

void CWaitTask::OnEntry()
{
    m_remaining = m_wait;
}

void CWaitTask::Update(float dt)
{
    // Example: wait 1.0 at dt 0.4 leaves 0.6, 0.2, then -0.2, so the third update finishes it.
    if (m_remaining > 0.0f)
        m_remaining -= dt;
}

bool CWaitTask::IsFinished() const
{
    return m_remaining <= 0.0f;
}
