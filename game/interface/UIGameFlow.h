#pragma once

#include "core/StringEdict.h"

// What the interface asks of the game flow: the current location and its parameters, whether a location switch
// runs, and leaving or quitting the game. An entry of the installed table answers in place of the game flow (tests
// install stand-ins); an empty location entry asks the location manager's controllers and the location parameters,
// and an empty entry for leaving or quitting asks the game application (nothing happens without one).
namespace UIGameFlow
{
struct Table
{
    Name (*currentLocation)() = nullptr;
    /// The location parameter "mode" (empty when absent).
    Name (*locationMode)(Name location) = nullptr;
    /// The location parameter "enable-smartphone" (true when absent).
    bool (*smartphoneEnabled)(Name location) = nullptr;
    bool (*switching)() = nullptr;
    bool (*targetPending)() = nullptr;
    /// Leaves the game for the main menu.
    void (*endGame)() = nullptr;
    /// Asks the application to quit.
    void (*quitGame)() = nullptr;
};

/// Replaces the installed entries with a copy of `table`; `Install(Table())` empties them again.
void Install(const Table& table);
const Table& Installed();

/// The current location's name, or the empty name.
Name GetCurrentLocationName();
bool HasCurrentLocation();
Name GetLocationMode(Name location);
bool IsHiddenObjectLocation(Name location);
bool IsMinigameLocation(Name location);
bool IsMainMenuLocation(Name location);
bool IsCreditsLocation(Name location);
bool IsSmartphoneEnabledLocation(Name location);
bool IsSwitching();
bool IsTargetLocationPending();
void EndGame();
void QuitGame();
} // namespace UIGameFlow
