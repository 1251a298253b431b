/*
 * Lets headers name the location types, and hold CLocationPtr (a boost intrusive pointer to
 * CLocation), without including their definitions.
 */
#pragma once

#include <boost/intrusive_ptr.hpp>

// Forward declarations of the game/locations library.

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
