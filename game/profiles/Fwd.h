#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the game/profiles library.

namespace UserProfiles
{
class Profile;
class ProfileManager;
class ProfileManagerListener;
using ProfilePtr = boost::intrusive_ptr<Profile>;
} // namespace UserProfiles

namespace Game
{
class Profile;
class ProfilePersistenceController;
struct StateHooks;
} // namespace Game
