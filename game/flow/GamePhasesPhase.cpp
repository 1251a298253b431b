/*
 * Entering and leaving a phase notify each registered listener in turn. A free helper forwards the
 * keep-running flag to the active engine application when there is one.
 */
#include "game/flow/GamePhasesPhase.h"

#include "app/CEngineApplication.h"

namespace Game::Phases
{

void Phase::Enter()
{
    NotifyListeners([this](PhaseListener* listener) { listener->OnPhaseEntered(*this); });
}

void Phase::Leave()
{
    NotifyListeners([this](PhaseListener* listener) { listener->OnPhaseLeft(*this); });
}

void SetKeepRunning(bool keepRunning)
{
    if (CEngineApplication* application = GetActiveApplication())
        application->SetKeepRunning(keepRunning);
}

} // namespace Game::Phases
