#include "game/flow/GamePhasesLocationPhases.h"

#include "app/CEngineApplication.h"
#include "game/flow/CLocation.h"
#include "game/flow/CLocationSwitchController.h"
#include "game/flow/ILocationTransitionEffectProvider.h"
#include "game/flow/LocationSwitchEvents.h"
#include "game/flow/PendingSeams.h"

namespace Game::Phases
{
namespace
{
// The effect modes of the three steps.
constexpr int kModeLoading = 1;
constexpr int kModeLeave = 2;
constexpr int kModeEnter = 3;

CLocationTransitionEffect* s_shown = nullptr; // owned by the transition effect manager

void SetKeepRunning(bool keepRunning)
{
    if (CEngineApplication* application = GetActiveApplication())
        application->SetKeepRunning(keepRunning);
}
} // namespace

// The shared base ---------------------------------------------------------------------------------------------------

CLocationTransitionEffect* LocationTransitionPhase::GetShownEffect()
{
    return s_shown;
}

bool LocationTransitionPhase::IsFinished()
{
    return !m_effect || PendingSeams::IsEffectFinished(*m_effect);
}

void LocationTransitionPhase::Update(float dt)
{
    if (m_effect)
        PendingSeams::UpdateEffect(*m_effect, dt);
}

void LocationTransitionPhase::Enter()
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    ILocationTransitionEffectProvider* provider = switches ? switches->GetProvider() : nullptr;
    if (provider)
        SetTransitionEffect(AskProvider(switches->GetFromName(), switches->GetToName()));
    else
        SetTransitionEffect(Name());
    StartTransition();
}

void LocationTransitionPhase::SetTransitionEffect(Name spec)
{
    CLocationTransitionEffect* effect = spec.Empty() ? nullptr : PendingSeams::CreateTransitionEffect(spec);
    if (effect == m_effect)
        return;
    m_effect = effect;
    OnTransitionEffectChanged();
}

void LocationTransitionPhase::OnTransitionEffectChanged()
{
    ApplyTransitionMode();
}

void LocationTransitionPhase::ApplyTransitionMode()
{
    if (m_effect && PendingSeams::GetEffectMode(*m_effect) != m_mode)
        PendingSeams::ChangeEffectMode(*m_effect, m_mode);
}

void LocationTransitionPhase::StartTransition()
{
    Phase::Enter();
    ApplyTransitionMode();
    if (m_effect == s_shown)
        return;
    if (s_shown)
        PendingSeams::StopEffect(*s_shown);
    s_shown = m_effect;
    if (s_shown)
        PendingSeams::StartEffect(*s_shown);
}

void LocationTransitionPhase::HideShownEffect()
{
    CLocationTransitionEffect* shown = s_shown;
    s_shown = nullptr;
    if (shown)
        PendingSeams::StopEffect(*shown);
}

// Leave -------------------------------------------------------------------------------------------------------------

LocationLeavePhase::LocationLeavePhase() : LocationTransitionPhase(Name("location-leave"), kModeLeave)
{
}

Name LocationLeavePhase::AskProvider(Name from, Name to) const
{
    return CLocationSwitchController::Instance()->GetProvider()->GetLeaveTransition(from, to);
}

// Loading -----------------------------------------------------------------------------------------------------------

LocationLoadingPhase::LocationLoadingPhase() : LocationTransitionPhase(Name("location-loading"), kModeLoading)
{
}

Name LocationLoadingPhase::AskProvider(Name from, Name to) const
{
    return CLocationSwitchController::Instance()->GetProvider()->GetLoadingTransition(from, to);
}

bool LocationLoadingPhase::IsFinished()
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    return !switches || !switches->IsTargetLocationPending();
}

void LocationLoadingPhase::Leave()
{
    Phase::Leave();
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    if (switches && switches->IsSwitching())
        PostSetCurrentLocationEvent(switches->IsTargetLocationLoaded() ? switches->GetTarget() : CLocationPtr());
}

void GameLocationLoadingPhase::Enter()
{
    LocationLoadingPhase::Enter();
    SetKeepRunning(true);
}

void GameLocationLoadingPhase::Leave()
{
    SetKeepRunning(false);
    LocationLoadingPhase::Leave();
}

// Enter -------------------------------------------------------------------------------------------------------------

LocationEnterPhase::LocationEnterPhase() : LocationTransitionPhase(Name("location-enter"), kModeEnter)
{
}

Name LocationEnterPhase::AskProvider(Name from, Name to) const
{
    return CLocationSwitchController::Instance()->GetProvider()->GetEnterTransition(from, to);
}

void LocationEnterPhase::Leave()
{
    HideShownEffect();
    Phase::Leave();
    if (CLocationSwitchController* switches = CLocationSwitchController::InstancePointer())
        switches->EndSwitch(); // nothing when no switch runs
}

} // namespace Game::Phases
