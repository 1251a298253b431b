/*
 * Feeds the video manager the wall time elapsed between service updates, measured on a system
 * timer.
 */
#include "app/CVideoService.h"

#include "core/CPerfSystem.h"
#include "core/CSystemEnvironment.h"
#include "core/CSystemTimer.h"
#include "media/hgexVideoManager.h"

CVideoService::CVideoService(CSystemTimer* timer) : CService(Name(kName)), m_timer(timer)
{
    if (!m_timer)
        if (CSystemEnvironment* environment = CSystemEnvironment::InstancePointer())
            m_timer = environment->GetTimer();
    if (m_timer)
        m_lastUpdate = m_timer->GetSeconds();
}

void CVideoService::Update()
{
    // Without a timer, both now and the last update stay 0, so each step is 0.
    const float now = m_timer ? m_timer->GetSeconds() : 0.0f;
    const float elapsed = now - m_lastUpdate;
    m_lastUpdate = now;
    CPerfScope timing(CPerfSystem::VideoService);
    hgexVideoManager::Instance()->Update(elapsed);
}

void CVideoService::OnEnable()
{
    // A resumed game must not see the paused time as one long video step.
    if (m_timer)
        m_lastUpdate = m_timer->GetSeconds();
}
