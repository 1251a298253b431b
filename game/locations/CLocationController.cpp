#include "game/locations/CLocationController.h"

#include "game/locations/CLocation.h"
#include "game/locations/CLocationLoadingController.h"
#include "game/locations/CLocationManager.h"
#include "game/locations/CLocationSwitchController.h"
#include "script/LocationEvents.h"

namespace
{
bool IsDescribed(Name name)
{
    const CLocationManager* manager = CLocationManager::InstancePointer();
    return manager && manager->HasLocationDesc(name);
}
} // namespace

CLocationController::CLocationController() = default;

CLocationController::~CLocationController() = default;

bool CLocationController::ActivateLocation(Name name)
{
    CLocationSwitchController* switches = CLocationSwitchController::Instance();
    if (switches->IsSwitching())
    {
        // The entered location already takes input while its entry transition finishes (its picture may look
        // settled by then): a request from it is kept, not lost. One from the location being left is dropped.
        return m_current && m_current == switches->GetTarget() && switches->KeepRequestForEnd(name);
    }
    CLocationManager* manager = CLocationManager::Instance();
    const CLocationPtr location = manager->GetLocation(name);
    // The player stays where they are when the location cannot be entered just now (its saved scene unread).
    if (location && !manager->MayEnterLocation(name))
        return false;
    CLocationLoadingController::Instance()->RequestLoad(location);
    return switches->BeginSwitch(location);
}

bool CLocationController::DeactivateLocation(Name name)
{
    if (CLocationSwitchController::Instance()->IsSwitching())
        return false;
    if (!m_current)
        return true;
    if (!name.Empty() && CLocationManager::Instance()->FindLocation(name) != m_current)
        return false;
    SetCurrentLocation(CLocationPtr());
    return true;
}

void CLocationController::SetCurrentLocation(const CLocationPtr& location)
{
    const CLocationPtr target = location; // the caller's reference may be the one replaced here
    CLocationManager* manager = CLocationManager::Instance();
    if (m_current)
        manager->DeactivateLocation(m_current);
    manager->ResetScene();
    m_current = target;
    if (m_current)
        manager->ActivateLocation(m_current);
}

Name CLocationController::GetCurrentLocationName() const
{
    return m_current ? m_current->GetName() : Name();
}

void CLocationController::SetStartLocation(Name name)
{
    if (name == m_profileStart)
        return;
    m_profileStart = name;
    ResolveStartLocation();
}

void CLocationController::SetStartLocationOverride(Name name)
{
    if (name == m_overrideStart)
        return;
    m_overrideStart = name;
    ResolveStartLocation();
}

bool CLocationController::ResolveStartLocation()
{
    if (!m_overrideStart.Empty() && IsDescribed(m_overrideStart))
        m_start = m_overrideStart;
    else if (IsDescribed(m_profileStart))
        m_start = m_profileStart;
    else
        m_start = Name();
    return !m_start.Empty();
}

bool CLocationController::ActivateStartLocation()
{
    ResolveStartLocation();
    return ActivateLocation(m_start);
}

void ReloadCurrentLocation()
{
    const CLocationController* controller = CLocationController::InstancePointer();
    PostActivateLocationEvent(controller ? controller->GetCurrentLocationName() : Name());
}
