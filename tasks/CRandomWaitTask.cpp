/*
 * Waits a random time: each entry draws a duration between minwait and maxwait, and each update
 * counts it down until nothing remains.
 */
#include "tasks/CRandomWaitTask.h"

#include "core/CParams.h"
#include "core/Random.h"

const StringEdict<0>& CRandomWaitTask::TypeName()
{
    static const StringEdict<0> s_name("RandomWaitTask");
    return s_name;
}

const StringEdict<0>& CRandomWaitTask::GetType() const
{
    return TypeName();
}

void CRandomWaitTask::SetParams(const CParams& params)
{
    CCustomTask::SetParams(params);
    params.GetFloat("minwait", m_minWait);
    params.GetFloat("maxwait", m_maxWait);
}

void CRandomWaitTask::OnEntry()
{
    // Example: minwait 0.5, maxwait 1.0 and a fraction of 0.4 give 0.7 seconds.
    m_remaining = m_minWait + (m_maxWait - m_minWait) * Random::Fraction();
}

void CRandomWaitTask::Update(float dt)
{
    if (m_remaining > 0.0f)
        m_remaining -= dt;
}

bool CRandomWaitTask::IsFinished() const
{
    return m_remaining <= 0.0f;
}
