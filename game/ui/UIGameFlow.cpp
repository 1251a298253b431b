/*
 * Keeps one installed table of game-flow callbacks and answers location and game-state questions
 * through it. Each query falls back to a fixed answer when its callback is empty, so the queries
 * can run before Install.
 */
#include "game/ui/UIGameFlow.h"

namespace UIGameFlow
{
namespace
{
Table& Current()
{
    // A function-local static is built on first use.
    static Table table;
    return table;
}

bool HasMode(Name location, const char* mode)
{
    // The empty location never matches a mode, and no mode lookup is made for it.
    return !location.Empty() && GetLocationMode(location) == Name(mode);
}
} // namespace

void Install(const Table& table)
{
    // The whole table is copied and replaces the one installed before.
    Current() = table;
}

const Table& Installed()
{
    return Current();
}

Name GetCurrentLocationName()
{
    return Current().currentLocation ? Current().currentLocation() : Name();
}

bool HasCurrentLocation()
{
    return !GetCurrentLocationName().Empty();
}

Name GetLocationMode(Name location)
{
    return Current().locationMode ? Current().locationMode(location) : Name();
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
    // Unlike the other queries, this one defaults to true when no callback is installed.
    return Current().smartphoneEnabled ? Current().smartphoneEnabled(location) : true;
}

bool IsSwitching()
{
    // Both flags read false when their callback is missing.
    return Current().switching && Current().switching();
}

bool IsTargetLocationPending()
{
    return Current().targetPending && Current().targetPending();
}

void EndGame()
{
    // EndGame and QuitGame do nothing without a callback.
    if (Current().endGame)
        Current().endGame();
}

void QuitGame()
{
    if (Current().quitGame)
        Current().quitGame();
}
} // namespace UIGameFlow
