#include "core/CTickService.h"

#include "core/CSystemEnvironment.h"
#include "core/Log.h"

#include <cmath>

namespace
{
constexpr float kDefaultPeriod = 0.033333335f; // 30 ticks per second
}

CTickService::CTickService(Name name, CSystemTimer* timer)
    : CService(name), m_timer(timer ? timer : CSystemEnvironment::Instance()->GetTimer())
{
    const float resolution = m_timer ? m_timer->GetResolution() : 0.0f;
    SetPeriod(resolution > kDefaultPeriod ? resolution : kDefaultPeriod);
    m_last = Now();
}

void CTickService::SetPeriod(float seconds)
{
    m_period = seconds;
    m_periodMs = seconds * 1000.0f;
}

uint32_t CTickService::Now() const
{
    return m_timer ? m_timer->GetTicks() : 0;
}

void CTickService::Update()
{
    const uint32_t now = Now();
    // Tick counts are subtracted as integers first: exact, and right across the counter's wrap.
    const float elapsed = static_cast<float>(now - m_last);
    m_last = now;
    if (m_restart)
        m_restart = false;
    else
        m_timeLeft -= elapsed;
    if (m_timeLeft > 0)
        return;

    const uint32_t start = Now();
    OnTick();
    const float cost = static_cast<float>(Now() - start);
    if (cost > m_periodMs)
        LogPrint(LOG_DEBUG, "service", "%s: lag (%0.3f ms over %0.3f ms)", GetName().str().c_str(), cost, m_periodMs);

    // The tick's cost reaches the next update through its elapsed time (m_last was read before the tick),
    // so it is not taken off here as well: that would shorten every period by the tick's own duration.
    m_timeLeft += m_periodMs;
    if (m_timeLeft < 0 && m_periodMs > 0)
    {
        const float behind = -m_timeLeft / m_periodMs;
        if (behind < 1)
            m_timeLeft += m_periodMs;
        else
            m_timeLeft = (std::floor(behind) + 1 - behind) * m_periodMs;
    }
}

void CTickService::OnEnable()
{
    m_last = Now();
    m_timeLeft = 0;
    m_restart = true;
}

void CTickService::OnDisable()
{
    m_restart = true;
}
