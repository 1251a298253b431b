#include "game/flow/GamePhasesPhase.h"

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

} // namespace Game::Phases
