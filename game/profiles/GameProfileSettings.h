#pragma once

#include "core/StringEdict.h"

// The keys of a saved game in the settings: read from the merged view, written into the "user" domain (the
// section is created when missing). The "user" domain is what the active profile's document holds.
namespace Game
{

/// "game"/"location": the game location the player was last in; the empty name when missing or not a name.
Name GetStoredLocation();
void StoreLocation(Name location);

/// "game"/"difficulty": "undefined" 0, "casual" 1, "expert" 2, any other name 1, missing or not a name 0.
int GetStoredDifficulty();
/// Stores 0 as "undefined", 1 "casual", 2 "expert", any other value as the empty name.
void StoreDifficulty(int difficulty);

/// "game"/"continue": false when missing or not a bool.
bool GetStoredContinue();
void StoreContinue(bool value);

/// "hint"/"hintbar-charge-time" and "hint"/"hintbar-state": `fallback` when missing, not a float or not finite.
float GetStoredHintBarChargeTime(float fallback);
void StoreHintBarChargeTime(float seconds);
float GetStoredHintBarState(float fallback);
void StoreHintBarState(float charge);

} // namespace Game
