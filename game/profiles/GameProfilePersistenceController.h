#pragma once

#include "core/Singleton.h"
#include "game/profiles/UserProfilesProfileManagerListener.h"

namespace Game
{

// Turns the game profile's two persistence switches into the profile manager's vetoes: saving is allowed while
// persistence is enabled and not suspended, loading while it is enabled. Joins the profile manager's listeners for
// its whole life.
class ProfilePersistenceController : public Singleton<ProfilePersistenceController, SingletonBehavior::SelfDestroy>,
                                     public UserProfiles::ProfileManagerListener
{
  public:
    ~ProfilePersistenceController() override;

    bool IsSaveAllowed() const
    {
        return m_saveAllowed;
    }
    bool IsLoadAllowed() const
    {
        return m_loadAllowed;
    }
    void SetSaveAllowed(bool allowed)
    {
        m_saveAllowed = allowed;
    }
    void SetLoadAllowed(bool allowed)
    {
        m_loadAllowed = allowed;
    }

    void CanSaveProfile(UserProfiles::Profile& profile, bool& allowed) override;
    void CanLoadProfile(UserProfiles::Profile& profile, bool& allowed) override;

  private:
    friend class Singleton<ProfilePersistenceController, SingletonBehavior::SelfDestroy>;
    ProfilePersistenceController();

    bool m_saveAllowed = true;
    bool m_loadAllowed = true;
};

} // namespace Game
