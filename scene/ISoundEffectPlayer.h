#pragma once

#include "core/StringEdict.h"

// The one place where scene objects start sound effects, which belong to the game's effect manager above the
// scene. The game flow installs its player at start-up; until then (and in tests, which install a recording one)
// nothing plays.
class ISoundEffectPlayer
{
  public:
    /// Makes a sound effect of the sound resource `sound`, placed by the scene object named `proxy` (none for the
    /// empty name; `tracking` follows it while it moves), hands it to the effect manager and, with `start`, starts
    /// it. False when nothing was made.
    virtual bool PlaySoundEffect(ResourceName sound, Name proxy, bool tracking, bool start) = 0;

  protected:
    virtual ~ISoundEffectPlayer() = default;
};

/// Installs the player (not owned); null uninstalls.
void SetSoundEffectPlayer(ISoundEffectPlayer* player);
ISoundEffectPlayer* GetSoundEffectPlayer();
/// False for the empty sound and while no player is installed; otherwise the player's answer.
bool PlaySoundEffect(ResourceName sound, Name proxy, bool tracking, bool start);
