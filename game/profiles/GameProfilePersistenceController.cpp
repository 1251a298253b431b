/*
 * Registers the singleton as a profile manager listener for its whole life and can veto saves and
 * loads, each by its own switch.
 */
#include "game/profiles/GameProfilePersistenceController.h"

#include "game/profiles/UserProfilesProfileManager.h"

namespace Game
{

ProfilePersistenceController::ProfilePersistenceController()
{
    UserProfiles::ProfileManager::Instance()->AddListener(this);
}

ProfilePersistenceController::~ProfilePersistenceController()
{
    // InstancePointer is checked for null here, so destruction skips removal when no manager
    // exists.
    if (UserProfiles::ProfileManager* manager = UserProfiles::ProfileManager::InstancePointer())
        manager->RemoveListener(this);
}

void ProfilePersistenceController::CanSaveProfile(UserProfiles::Profile&, bool& allowed)
{
    // This only ever clears `allowed`: with the switch on, another listener's veto still stands.
    if (!m_saveAllowed)
        allowed = false;
}

void ProfilePersistenceController::CanLoadProfile(UserProfiles::Profile&, bool& allowed)
{
    if (!m_loadAllowed)
        allowed = false;
}

} // namespace Game
