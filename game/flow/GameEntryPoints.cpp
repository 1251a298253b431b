#include "game/flow/GameEntryPoints.h"

#include "app/GameHooks.h"
#include "game/flow/GameProfile.h"
#include "game/flow/GameProfilePersistenceController.h"
#include "game/flow/UserProfilesProfileManager.h"

namespace GameFlow
{
namespace
{
void LoadProfiles()
{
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
} // namespace

void InstallGameEntryPoints()
{
    GameHooks::Table table;
    table.loadProfiles = &LoadProfiles;
    table.saveProfiles = &SaveProfiles;
    table.createProfilePersistence = &CreateProfilePersistence;
    table.destroyProfilePersistence = &DestroyProfilePersistence;
    table.disableProfilePersistence = &DisableProfilePersistence;
    GameHooks::Install(table);
}
} // namespace GameFlow
