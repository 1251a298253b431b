#include "game/flow/GameEntryPoints.h"

#include "app/GameHooks.h"
#include "game/flow/CGameApplication.h"
#include "game/locations/CLocationController.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/GameProfilePersistenceController.h"
#include "game/profiles/SaveOutcomeRecorder.h"
#include "game/profiles/UserProfilesProfileManager.h"

namespace GameFlow
{
namespace
{
// The game takes up the user folder: the options as the engine read them, then the profile list. What could not be
// read is told in that order, as soon as the interface can show it.
void LoadProfiles()
{
    Game::SaveOutcomeRecorder::Instance()->TakeUpUserSettings();
    UserProfiles::ProfileManager::Instance()->Load();
}

void SaveProfiles()
{
    UserProfiles::ProfileManager::Instance()->Save();
    UserProfiles::ProfileManager::DestroyInstance();
}

void CreateProfilePersistence()
{
    Game::ProfilePersistenceController::Instance();
}

void DestroyProfilePersistence()
{
    Game::ProfilePersistenceController::DestroyInstance();
}

void DisableProfilePersistence()
{
    Game::Profile::Instance()->SetPersistenceEnabled(false);
}

// The command line is read before the game exists: the controller is made for it alone, and the location
// manager takes it over when it is created.
void SetStartLocationOverride(Name location)
{
    CLocationController::Instance()->SetStartLocationOverride(location);
}

/// The application initialises itself on creation, then starts.
void CreateGameApplication()
{
    CGameApplication::Instance()->Start();
}

void ShutdownGameApplication()
{
    if (CGameApplication* application = CGameApplication::InstancePointer())
    {
        application->Shutdown();
        CGameApplication::DestroyInstance();
    }
}
} // namespace

void InstallGameEntryPoints()
{
    GameHooks::Table table;
    table.loadProfiles = &LoadProfiles;
    table.saveProfiles = &SaveProfiles;
    table.createProfilePersistence = &CreateProfilePersistence;
    table.destroyProfilePersistence = &DestroyProfilePersistence;
    table.disableProfilePersistence = &DisableProfilePersistence;
    table.setStartLocationOverride = &SetStartLocationOverride;
    table.createGameApplication = &CreateGameApplication;
    table.shutdownGameApplication = &ShutdownGameApplication;
    GameHooks::Install(table);
}
} // namespace GameFlow
