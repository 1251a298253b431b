/*
 * Calls OnTick on a period that retunes itself from measured tick costs. Update checks two due
 * times against the timer's tick count. When the tick is due, it runs OnTick, records the cost in
 * milliseconds and counts it as lag when the cost exceeds the period. When the adaptation interval
 * is due, it runs Adapt and then clears the interval sums.
 */
#include "core/CAdaptiveTickService.h"

#include "core/CSystemEnvironment.h"
#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kStartPeriod = 0.033333335f;
constexpr float kFastest = 0.016666668f;
constexpr float kSlowest = 0.033333335f;
constexpr float kInterval = 5.0f;
constexpr float kLagThreshold = 0.01f;
} // namespace

CAdaptiveTickService::CAdaptiveTickService(CSystemTimer* timer)
    : CService(Name("GameRenderService")), m_timer(timer ? timer : CSystemEnvironment::Instance()->GetTimer()),
      m_minCost(std::numeric_limits<float>::infinity()), m_maxCost(-std::numeric_limits<float>::infinity())
{
    // The resolution must be read before SetPeriod, which clamps the period to it.
    m_resolution = m_timer ? m_timer->GetResolution() : 0.0f;
    SetPeriod(kStartPeriod);
    m_lowerBound = std::max(m_resolution, kFastest);
    m_upperBound = std::max(m_resolution, kSlowest);
    m_intervalMs = std::max(m_resolution, kInterval) * 1000.0f;
    m_tickBase = m_adaptBase = Now();
    // Zero delays make the first Update tick and adapt at once.
    m_tickDelay = m_adaptDelay = 0;
}

uint32_t CAdaptiveTickService::Now() const
{
    return m_timer ? m_timer->GetTicks() : 0;
}

void CAdaptiveTickService::SetPeriod(float seconds)
{
    m_period = std::max(seconds, m_resolution);
    m_periodMs = m_period * 1000.0f;
}

void CAdaptiveTickService::Update()
{
    const uint32_t now = Now();
    if (static_cast<float>(now - m_tickBase) >= m_tickDelay)
    {
        // The next tick is measured from now, never from the previous schedule.
        m_tickBase = now;
        m_tickDelay = m_periodMs;
        ++m_ticks;
        const uint32_t start = Now();
        OnTick();
        const float cost = static_cast<float>(Now() - start);
        if (cost > m_periodMs)
        {
            LogPrint(LOG_DEBUG, "service.adaptive", "%s: lag (%0.3f ms over %0.3f ms)", GetName().str().c_str(), cost,
                     m_periodMs);
            ++m_lagTicks;
        }
        m_costSum += cost;
        m_minCost = std::min(m_minCost, cost);
        m_maxCost = std::max(m_maxCost, cost);
    }
    if (static_cast<float>(now - m_adaptBase) >= m_adaptDelay)
    {
        m_adaptBase = now;
        m_adaptDelay = m_intervalMs;
        Adapt();
        // Minimum and maximum cost are not cleared here; they carry over until ResetStatistics.
        ResetIntervalSums();
    }
}

void CAdaptiveTickService::Adapt()
{
    // With no ticks there is no average. The sums are still cleared by the caller.
    if (m_ticks == 0)
        return;
    const float average = m_costSum / static_cast<float>(m_ticks);
    // Example: min 10 ms, max 30 ms, average 20 ms, period 0.0333 s give 0.25 × 0.0933 = 0.0233 s.
    // With no lag this becomes 0.0222 s after × 0.95, which lies inside the bounds.
    float estimate =
        0.25f * m_minCost * 0.001f + 0.25f * m_maxCost * 0.001f + 0.25f * average * 0.001f + 0.25f * m_period;
    // Lag as lagging ticks per period of the interval.
    const float lag = static_cast<float>(m_lagTicks) * 1000.0f / m_intervalMs * m_period;
    if (std::fabs(lag) <= kEpsilon)
        estimate *= 0.95f;
    else if (lag >= kLagThreshold)
        estimate *= 1.25f;
    estimate = std::max(estimate, m_lowerBound);
    estimate = std::min(estimate, m_upperBound);
    // Applied after the bounds, so a minimum cost above the upper bound sets a period beyond it.
    estimate = std::max(estimate, m_minCost * 0.001f);
    if (std::fabs(estimate - m_period) > kEpsilon)
    {
        LogPrint(LOG_DEBUG, "service.adaptive", "%s: FPS changed (%0.2f -> %0.2f)", GetName().str().c_str(),
                 1.0f / m_period, 1.0f / estimate);
        SetPeriod(estimate);
    }
}

void CAdaptiveTickService::ResetIntervalSums()
{
    m_costSum = 0;
    m_ticks = 0;
    m_lagTicks = 0;
}

void CAdaptiveTickService::OnEnable()
{
    const uint32_t now = Now();
    m_tickBase = now;
    m_tickDelay = 0;
    m_adaptBase = now;
    // The tick is due at the next Update; adaptation waits a full interval.
    m_adaptDelay = m_intervalMs;
    ResetIntervalSums();
}

void CAdaptiveTickService::RestartTiming()
{
    ResetStatistics();
    m_tickBase = Now();
    m_tickDelay = m_periodMs;
}

void CAdaptiveTickService::ResetStatistics()
{
    m_minCost = std::numeric_limits<float>::infinity();
    m_maxCost = -std::numeric_limits<float>::infinity();
    ResetIntervalSums();
    m_adaptBase = Now();
    m_adaptDelay = m_intervalMs;
}
