#pragma once

#include "core/StringEdict.h"

// The one place where scene objects start sound effects, which belong to the game's effect manager above the
// scene. The effects library installs its player at start-up; until then (and in tests, which install a recording
// one) nothing plays.
class ISoundEffectPlayer
{
  public:
    /// Makes a sound effect of the sound resource `sound` named `effectName` (may be empty), hands it to the effect
    /// manager and starts it; with `track` it lasts until its channel stops, otherwise it is done at once; with
    /// `withProxy` a proxy in the current scene stands for it. False when nothing was made.
    virtual bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy) = 0;

  protected:
    virtual ~ISoundEffectPlayer() = default;
};

/// Installs the player (not owned); null uninstalls.
void SetSoundEffectPlayer(ISoundEffectPlayer* player);
ISoundEffectPlayer* GetSoundEffectPlayer();
/// False for the empty sound and while no player is installed; otherwise the player's answer.
bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy);
