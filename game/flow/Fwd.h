/*
 * Lets headers name the location, persistence and profile types, and hold locations and user
 * profiles through intrusive pointers, without including their definitions.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the game flow library.

struct LocationDesc;
class LocationPersistenceContext;
class CLocation;
class CLocationContext;
class CLocationManager;
class CLocationController;
class CLocationSwitchController;
class CLocationLoadingController;
class ILocationTransitionEffectProvider;

using CLocationPtr = boost::intrusive_ptr<CLocation>;

namespace UserProfiles
{
class Profile;
class ProfileManager;
class ProfileManagerListener;
using ProfilePtr = boost::intrusive_ptr<Profile>;
} // namespace UserProfiles

namespace Game
{
// The game's own Profile, distinct from UserProfiles::Profile above.
class Profile;
class ProfilePersistenceController;
struct StateHooks;
} // namespace Game
