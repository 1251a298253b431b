#pragma once

#include "core/StringEdict.h"

#include <cstdint>

// The location parameters of the locations definition, read by name through the location manager. An undescribed
// name (or no location manager at all) gives every default.
//
//   "mode"             name    the kind of location ("hiddenobject", "minigame", "mainmenu", "credits"); empty
//   "save-scene"       bool    whether the scene is saved to and restored from the profile
//   "stock-only"       bool    the opposite of "save-scene", which wins when both are given
//   "rush-block"       bool    hasty clicking is throttled; by default in hidden-object locations
//   "transition-enter" params  per other location's name (or "default"), the effect shown entering this one
//   "transition-leave" params  the same, leaving this one
//   "groupstoselect"   int     hidden-object groups to pick; -1
//   "enable-smartphone" bool   whether the smartphone can be used; true

Name GetLocationMode(Name location);
bool IsHiddenObjectLocation(Name location);
bool IsMinigameLocation(Name location);
bool IsRushBlockLocation(Name location);
bool GetLocationSaveScene(Name location);
int32_t GetLocationGroupsToSelect(Name location);
/// The effect for entering `location` from `other`: the block's entry for `other`, else its "default"; empty when
/// neither is a name (an entry for `other` that is not a name gives empty at once).
Name GetLocationEnterTransition(Name location, Name other);
/// The same for leaving `location` for `other`.
Name GetLocationLeaveTransition(Name location, Name other);

// The menus among the locations.

/// "mainmenu", the location the main menu shows.
Name GetMainMenuLocationName();
bool IsMainMenuLocation(Name location);
bool IsCreditsLocation(Name location);
bool IsMainMenuOrCreditsLocation(Name location);
bool IsSmartphoneEnabledLocation(Name location);
