/*
 * Runs a timed transition: each update adds rate times dt to the progress, capped at 1, and the
 * update after it reaches 1 marks the run finished. ResetRun is called by both Start and
 * OnModeChanged. It derives the rate from the current mode and the duration, so the duration set
 * by SetParams takes effect only at the next start or mode change.
 */
#include "game/locations/CTimedLocationTransitionEffect.h"

#include "core/CParamValue.h"

#include <algorithm>
#include <cmath>

void CTimedLocationTransitionEffect::Update(float dt)
{
    if (m_finished)
        return;
    if (m_instant)
    {
        // A rate of zero would never end the run, and with it the phase showing it.
        m_progress = 1.0f;
        m_finished = true;
        return;
    }
    // A zero rate (loading, other modes) never finishes here; whoever runs the effect must end
    // that phase.
    if (std::fabs(m_rate) <= kEpsilon)
        return;
    // Duration 0.5 gives rate 2; with dt 0.3 the progress goes 0.6, then 1.0 (capped), and the
    // third update sets finished.
    if (m_progress < 1.0f)
        m_progress = std::min(1.0f, m_progress + m_rate * dt);
    else
        m_finished = true;
}

void CTimedLocationTransitionEffect::SetParams(const ParamMap& params)
{
    ReadFloat(params, Name("time"), 0.0f, kMaxDuration, m_duration);
}

void CTimedLocationTransitionEffect::Start()
{
    ResetRun();
}

void CTimedLocationTransitionEffect::OnModeChanged()
{
    ResetRun();
}

float CTimedLocationTransitionEffect::GetValue(float progress) const
{
    switch (GetMode())
    {
    case kModeLoading:
        return 1.0f;
    case kModeLeave:
        return std::clamp(progress, 0.0f, 1.0f);
    case kModeEnter:
        return 1.0f - std::clamp(progress, 0.0f, 1.0f);
    default:
        return 0.0f;
    }
}

void CTimedLocationTransitionEffect::ResetRun()
{
    m_progress = 0.0f;
    m_finished = false;
    const bool timed = GetMode() == kModeLeave || GetMode() == kModeEnter;
    const bool none = std::fabs(m_duration) <= kEpsilon;
    // Example: duration 2 in leave mode gives rate 0.5 per second, and in loading mode gives rate
    // 0.
    m_rate = timed && !none ? 1.0f / m_duration : 0.0f;
    m_instant = timed && none;
}

bool CTimedLocationTransitionEffect::ReadFloat(const ParamMap& params, Name key, float min, float max, float& out)
{
    auto it = params.find(key);
    // A missing key and a value of another type both give null, and both leave `out` unchanged.
    const float* value = it == params.end() ? nullptr : it->second.TryGet<float>();
    if (!value || !std::isfinite(*value))
        return false;
    out = std::clamp(*value, min, max);
    return true;
}
