#include "core/CUpdateService.h"

#include "core/CUpdateManager.h"

CUpdateService::CUpdateService(std::unique_ptr<CUpdateUnit> phaseStep, CSystemTimer* timer)
    : CTickService(Name("GameUpdateService"), timer), m_phaseStep(std::move(phaseStep))
{
}

CUpdateService::~CUpdateService() = default;

void CUpdateService::OnTick()
{
    // The fixed step, not the measured time: the game advances the same way at any frame rate.
    const float dt = GetPeriod();
    CUpdateManager::Instance()->UpdateAll(dt);
    if (m_phaseStep)
        m_phaseStep->Update(dt);
}
