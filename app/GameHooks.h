#pragma once

#include "core/StringEdict.h"

// The points where the engine's start, loop and shut-down reach the game flow (the game application, the
// profiles, the locations and the pause controller). The game flow is built above this library, so it fills
// a table of entry points at start-up (the executable installs it before the engine starts); an entry left
// empty does nothing, so the engine runs its whole life cycle without a game, as its own tests do.
namespace GameHooks
{
struct Table
{
    void (*loadProfiles)() = nullptr;
    void (*saveProfiles)() = nullptr;
    void (*createProfilePersistence)() = nullptr;
    void (*destroyProfilePersistence)() = nullptr;
    void (*createGameApplication)() = nullptr;
    void (*shutdownGameApplication)() = nullptr;
    void (*setStartLocationOverride)(Name location) = nullptr;
    void (*disableProfilePersistence)() = nullptr;
};

/// Replaces the installed entry points with a copy of `table`; `Install(Table())` empties them again.
void Install(const Table& table);
const Table& Installed();

/// Loads the user profile list ("profiles.xml"); called by the engine application's initialisation.
void LoadProfiles();
/// Saves the profile list and drops the profile manager; called by the engine application's shut-down.
void SaveProfiles();

/// Creates and destroys the profile persistence controller around the core's life.
void CreateProfilePersistence();
void DestroyProfilePersistence();

/// Creates the game application (with its initialisation) and starts it; ends and deletes it.
void CreateGameApplication();
void ShutdownGameApplication();

/// Command line: the start location that overrides the game's own choice.
void SetStartLocationOverride(Name location);
/// Command line: switches the saving and restoring of progress off for the run.
void DisableProfilePersistence();
} // namespace GameHooks
