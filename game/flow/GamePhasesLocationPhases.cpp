/*
 * Implements the three location switch phases on a shared base that picks a transition effect and
 * shows it. On Enter the base asks the switch controller's provider for an effect name for its own
 * stage, creates that effect through the effect manager, stops whichever effect the phases manager
 * records as shown, records the new one and starts it. A phase is finished when its effect is, or
 * at once without one. Loading instead waits for the target location and posts the switch's result
 * on leave; the enter phase hides the shown effect and ends the switch.
 */
#include "game/flow/GamePhasesLocationPhases.h"

#include "game/flow/GamePhasesManager.h"
#include "game/locations/CLocation.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/CLocationTransitionEffect.h"
#include "game/locations/CLocationTransitionEffectManager.h"
#include "game/locations/ILocationTransitionEffectProvider.h"
#include "game/locations/LocationSwitchEvents.h"

namespace Game::Phases
{
// The shared base ---------------------------------------------------------------------------------------------------

CLocationTransitionEffect* LocationTransitionPhase::GetShownEffect()
{
    // The shown effect is recorded by the phases manager rather than by a phase, so the next phase
    // can stop or keep what the previous one started.
    const Manager* flow = Manager::InstancePointer();
    return flow ? flow->GetShownTransition() : nullptr;
}

bool LocationTransitionPhase::IsFinished()
{
    return !m_effect || m_effect->IsFinished();
}

void LocationTransitionPhase::Update(float dt)
{
    if (m_effect)
        m_effect->Update(dt);
}

void LocationTransitionPhase::Enter()
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    // Without a switch controller or a provider the phase gets no effect, which makes the base's
    // IsFinished true at once.
    ILocationTransitionEffectProvider* provider = switches ? switches->GetProvider() : nullptr;
    if (provider)
        SetTransitionEffect(AskProvider(switches->GetFromName(), switches->GetToName()));
    else
        SetTransitionEffect(Name());
    StartTransition();
}

void LocationTransitionPhase::SetTransitionEffect(Name effectName)
{
    // An empty name gives no effect; getting back the pointer already held (both null, say) skips
    // the mode update here, though StartTransition applies the mode anyway.
    CLocationTransitionEffect* effect =
        effectName.Empty() ? nullptr : CLocationTransitionEffectManager::Instance()->CreateEffect(effectName);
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
    // Only a change of mode is applied, and OnModeChanged follows SetMode so the effect reacts to
    // the mode it now has.
    if (!m_effect || m_effect->GetMode() == m_mode)
        return;
    m_effect->SetMode(m_mode);
    m_effect->OnModeChanged();
}

void LocationTransitionPhase::StartTransition()
{
    Phase::Enter();
    ApplyTransitionMode();
    CLocationTransitionEffect* shown = GetShownEffect();
    // When this effect is already the shown one it is left running, neither stopped nor restarted.
    if (m_effect == shown)
        return;
    // The old effect is stopped before the manager records the new one and that one starts.
    if (shown)
        shown->Stop();
    if (Manager* flow = Manager::InstancePointer())
        flow->SetShownTransition(m_effect);
    if (m_effect)
        m_effect->Start();
}

void LocationTransitionPhase::HideShownEffect()
{
    CLocationTransitionEffect* shown = GetShownEffect();
    if (Manager* flow = Manager::InstancePointer())
        flow->SetShownTransition(nullptr);
    if (shown)
        shown->Stop();
}

// Leave -------------------------------------------------------------------------------------------------------------

LocationLeavePhase::LocationLeavePhase()
    : LocationTransitionPhase(Name("location-leave"), CLocationTransitionEffect::kModeLeave)
{
}

Name LocationLeavePhase::AskProvider(Name from, Name to) const
{
    // Called only from Enter once a provider was found, so controller and provider are present
    // here.
    return CLocationSwitchController::Instance()->GetProvider()->GetLeaveTransition(from, to);
}

// Loading -----------------------------------------------------------------------------------------------------------

LocationLoadingPhase::LocationLoadingPhase()
    : LocationTransitionPhase(Name("location-loading"), CLocationTransitionEffect::kModeLoading)
{
}

Name LocationLoadingPhase::AskProvider(Name from, Name to) const
{
    return CLocationSwitchController::Instance()->GetProvider()->GetLoadingTransition(from, to);
}

bool LocationLoadingPhase::IsFinished()
{
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    // Finished once the target is no longer pending, or with no switch controller; the effect's
    // own state is not consulted.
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
    // Keeps the loop running while the location loads; Leave undoes this before the base's own
    // leave.
    SetKeepRunning(true);
}

void GameLocationLoadingPhase::Leave()
{
    SetKeepRunning(false);
    LocationLoadingPhase::Leave();
}

// Enter -------------------------------------------------------------------------------------------------------------

LocationEnterPhase::LocationEnterPhase()
    : LocationTransitionPhase(Name("location-enter"), CLocationTransitionEffect::kModeEnter)
{
}

Name LocationEnterPhase::AskProvider(Name from, Name to) const
{
    return CLocationSwitchController::Instance()->GetProvider()->GetEnterTransition(from, to);
}

void LocationEnterPhase::Leave()
{
    // The shown effect is stopped and cleared before the switch ends.
    HideShownEffect();
    Phase::Leave();
    if (CLocationSwitchController* switches = CLocationSwitchController::InstancePointer())
        switches->EndSwitch(); // nothing when no switch runs
}

} // namespace Game::Phases
