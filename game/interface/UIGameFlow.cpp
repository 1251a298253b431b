/*
 * Routes each game-flow question to the installed table first and falls back to the game's
 * singletons when that entry is empty. The table is a function-local static, so it exists on first
 * use and Install copies over it. Each query reads the table afresh, so a new install takes effect
 * on the next call.
 */
#include "game/interface/UIGameFlow.h"

#include "game/flow/CGameApplication.h"
#include "game/locations/CLocationController.h"
#include "game/locations/CLocationSwitchController.h"
#include "game/locations/LocationParams.h"

namespace UIGameFlow
{
namespace
{
Table& Current()
{
    static Table table;
    return table;
}

bool HasMode(Name location, const char* mode)
{
    // An empty location never has a mode, so its lookup is skipped; otherwise the location's mode
    // is compared with the mode text.
    return !location.Empty() && UIGameFlow::GetLocationMode(location) == Name(mode);
}
} // namespace

void Install(const Table& table)
{
    Current() = table;
}

const Table& Installed()
{
    return Current();
}

Name GetCurrentLocationName()
{
    // An installed entry answers alone; otherwise a missing location controller yields the empty
    // name.
    if (Current().currentLocation)
        return Current().currentLocation();
    const CLocationController* locations = CLocationController::InstancePointer();
    return locations ? locations->GetCurrentLocationName() : Name();
}

bool HasCurrentLocation()
{
    return !GetCurrentLocationName().Empty();
}

Name GetLocationMode(Name location)
{
    // The leading :: calls the global location-parameter function; without it the call would
    // resolve to this namespace's function of the same name and recurse.
    return Current().locationMode ? Current().locationMode(location) : ::GetLocationMode(location);
}

bool IsHiddenObjectLocation(Name location)
{
    return HasMode(location, "hiddenobject");
}

bool IsMinigameLocation(Name location)
{
    return HasMode(location, "minigame");
}

bool IsMainMenuLocation(Name location)
{
    return HasMode(location, "mainmenu");
}

bool IsCreditsLocation(Name location)
{
    return HasMode(location, "credits");
}

bool IsSmartphoneEnabledLocation(Name location)
{
    // The global function is named with :: for the same reason: this namespace's function of the
    // same name would call itself.
    return Current().smartphoneEnabled ? Current().smartphoneEnabled(location)
                                       : ::IsSmartphoneEnabledLocation(location);
}

bool IsSwitching()
{
    if (Current().switching)
        return Current().switching();
    // Without a switch controller, no switch is reported.
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    return switches && switches->IsSwitching();
}

bool IsTargetLocationPending()
{
    if (Current().targetPending)
        return Current().targetPending();
    const CLocationSwitchController* switches = CLocationSwitchController::InstancePointer();
    return switches && switches->IsTargetLocationPending();
}

void EndGame()
{
    // With neither an installed entry nor an application, nothing happens.
    if (Current().endGame)
        Current().endGame();
    else if (CGameApplication* application = CGameApplication::InstancePointer())
        application->EndGame();
}

void QuitGame()
{
    if (Current().quitGame)
        Current().quitGame();
    else if (CGameApplication* application = CGameApplication::InstancePointer())
        application->QuitGame();
}
} // namespace UIGameFlow
