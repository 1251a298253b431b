#pragma once

#include "game/profiles/Fwd.h"

namespace UserProfiles
{

// What the profile manager tells about its profiles. Every operation is empty by default; each goes to every
// listener in the order they registered.
class ProfileManagerListener
{
  public:
    /// After the profile was appended to the list.
    virtual void OnProfileAdded(Profile&)
    {
    }
    /// After the profile left the list, before its folder is removed.
    virtual void OnProfileRemoved(Profile&)
    {
    }
    // After the profile became the active one, in this order.
    virtual void OnProfileSelectedFirst(Profile&)
    {
    }
    virtual void OnProfileSelected(Profile&)
    {
    }
    virtual void OnProfileSelectedLast(Profile&)
    {
    }
    // Before the active profile is dropped (it is still the active one), in this order.
    virtual void OnProfileDeselectingFirst(Profile&)
    {
    }
    virtual void OnProfileDeselecting(Profile&)
    {
    }
    virtual void OnProfileDeselectingLast(Profile&)
    {
    }
    /// Before the active profile's settings are saved; clearing `allowed` forbids the save.
    virtual void CanSaveProfile(Profile&, bool& /*allowed*/)
    {
    }
    /// Before the active profile's settings are loaded; clearing `allowed` forbids the load.
    virtual void CanLoadProfile(Profile&, bool& /*allowed*/)
    {
    }

  protected:
    virtual ~ProfileManagerListener() = default;
};

} // namespace UserProfiles
