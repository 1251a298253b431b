/*
 * A game task that, after a delay, marks a list entry crossed out and moves its alpha linearly
 * from m_from to m_to over the duration; OnExit sets the final alpha exactly.
 */
#include "game/hiddenobjects/uiHiddenObjectFadeOutTask.h"

#include "game/hiddenobjects/uiHiddenObjectController.h"

#include <algorithm>

const StringEdict<0>& uiHiddenObjectFadeOutTask::TypeName()
{
    static const StringEdict<0> s_name("HiddenObjectFadeOut");
    return s_name;
}

uiHiddenObjectFadeOutTask::uiHiddenObjectFadeOutTask(const uiHiddenObjectControllerPtr& entry, float delay,
                                                     float duration)
    : m_entry(entry), m_duration(duration), m_delay(delay)
{
}

uiHiddenObjectFadeOutTask::~uiHiddenObjectFadeOutTask() = default;

const StringEdict<0>& uiHiddenObjectFadeOutTask::GetType() const
{
    return TypeName();
}

void uiHiddenObjectFadeOutTask::OnEntry()
{
    CGameTask::OnEntry();
    m_elapsed = 0.0f;
    m_waited = 0.0f;
    // A zero duration is finished at once (IsFinished) and never divides.
    m_rate = m_duration > 0.0f ? (m_to - m_from) / m_duration : 0.0f;
    if (m_entry)
        m_entry->GetColor().a = m_from;
}

void uiHiddenObjectFadeOutTask::Update(float dt)
{
    m_waited += dt;
    // Only time past the delay counts toward m_elapsed, so the fade ends about delay plus duration
    // after entry.
    if (m_waited < m_delay || !m_entry)
        return;
    m_entry->SetCrossed(true);
    if (IsFinished())
        return;
    m_elapsed += dt;
    float& alpha = m_entry->GetColor().a;
    // The clamp is only to 0..1, so a final step can pass m_to; OnExit then sets the alpha to m_to
    // exactly.
    alpha = std::min(std::max(alpha + dt * m_rate, 0.0f), 1.0f);
}

bool uiHiddenObjectFadeOutTask::IsFinished() const
{
    return m_elapsed >= m_duration || m_to == m_from;
}

void uiHiddenObjectFadeOutTask::OnExit()
{
    if (m_entry)
        m_entry->GetColor().a = m_to;
    CGameTask::OnExit();
}
