/*
 * Holds the state of the one location switch in progress and the helper that drops it. BeginSwitch
 * records where the switch comes from and goes to and announces its start. EndSwitch hands the
 * target back to the loading controller, announces the end, then replays a request kept during the
 * switch. Reset and ResetLocationSwitching drop the state without posting any event. The location
 * controller and the loading controller are looked up on each call and may be absent, so each use
 * checks for null first.
 */
#include "game/locations/CLocationSwitchController.h"

#include "game/locations/CLocation.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationLoadingController.h"
#include "game/locations/LocationSwitchEvents.h"

CLocationSwitchController::CLocationSwitchController() = default;

CLocationSwitchController::~CLocationSwitchController() = default;

bool CLocationSwitchController::BeginSwitch(const CLocationPtr& target)
{
    // A second BeginSwitch while one runs is refused, so the names and target of the running
    // switch are not overwritten.
    if (m_switching)
        return false;
    m_switching = true;
    const CLocationController* controller = CLocationController::InstancePointer();
    // Without a location controller the switch counts as coming from the empty name.
    m_from = controller ? controller->GetCurrentLocationName() : Name();
    // A null target gives the empty name, meaning a switch to no location.
    m_to = target ? target->GetName() : Name();
    m_target = target;
    PostLocationSwitchStartedEvent();
    return true;
}

void CLocationSwitchController::EndSwitch()
{
    // Calling EndSwitch twice is harmless: the second call finds switching off and does nothing.
    if (!m_switching)
        return;
    m_switching = false;
    if (m_target)
    {
        // The target leaves the loaded list before its pointer is released, so the loading
        // controller does not keep it after the switch.
        if (CLocationLoadingController* loading = CLocationLoadingController::InstancePointer())
            loading->ForgetLoaded(m_target);
        m_target.reset();
    }
    PostLocationSwitchFinishedEvent();
    if (m_hasKeptRequest)
    {
        // Switching is already off here, so the replayed 25:0 can begin a new switch instead of
        // being kept again; the flag is cleared first for the same reason.
        m_hasKeptRequest = false;
        PostActivateLocationEvent(m_keptRequest);
        m_keptRequest = Name();
    }
}

bool CLocationSwitchController::KeepRequestForEnd(Name location)
{
    if (!m_switching || m_hasKeptRequest)
        return false;
    m_hasKeptRequest = true;
    m_keptRequest = location;
    return true;
}

void CLocationSwitchController::Reset()
{
    m_switching = false;
    m_from = Name();
    m_to = Name();
    m_target.reset();
    m_hasKeptRequest = false;
    m_keptRequest = Name();
}

bool CLocationSwitchController::IsTargetLocationPending() const
{
    const CLocationLoadingController* loading = CLocationLoadingController::InstancePointer();
    // False without a target or without a loading controller.
    return m_target && loading && loading->IsPending(m_target);
}

bool CLocationSwitchController::IsTargetLocationLoaded() const
{
    // A switch to no location has nothing to load, so it counts as loaded.
    if (!m_target)
        return true;
    const CLocationLoadingController* loading = CLocationLoadingController::InstancePointer();
    return loading && loading->IsLoaded(m_target);
}

void ResetLocationSwitching()
{
    // The switch state is dropped first, then everything loaded or loading for it is unloaded;
    // neither step posts an event.
    if (CLocationSwitchController* switches = CLocationSwitchController::InstancePointer())
        switches->Reset();
    if (CLocationLoadingController* loading = CLocationLoadingController::InstancePointer())
        loading->UnloadAll();
}
