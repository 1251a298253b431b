#include "core/CUpdateService.h"

#include "core/CUpdateManager.h"
#include "core/Log.h"

namespace
{
// How often the game's own time is logged: a few times a second of game time, so that whatever waits on the game
// (the play-through driver, a person reading the log) can tell how far it got, however slowly the machine runs.
constexpr uint64_t kTicksPerTimeLine = 6;
} // namespace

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
    if (++m_ticks % kTicksPerTimeLine == 0)
        LogPrint(LOG_DEBUG, "update", "game time %.1f s", static_cast<double>(m_ticks) * static_cast<double>(dt));
}
