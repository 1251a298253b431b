#pragma once

#include "core/StringEdict.h"
#include "scene/ISoundEffectPlayer.h"

// Starts sounds as effects of the effect manager. It is the player behind the scene's sound seam
// (SetSoundEffectPlayer) and the work of the sound functions below. Main thread only.
class CEffectSoundPlayer : public ISoundEffectPlayer
{
  public:
    /// The one player of the process.
    static CEffectSoundPlayer& Get();

    /// False for the empty sound name. Otherwise a CSoundEffect of the "sound" resource (handle -1 when it is
    /// missing), named `effectName`, goes to the effect manager (queued while it is busy; deleted, and false,
    /// when refused), starts playing on the active sound device and is finished at once unless `track`; with
    /// `withProxy` a proxy for it joins the current scene, when there is one. True.
    bool PlaySoundEffect(ResourceName sound, Name effectName, bool track, bool withProxy) override;

  private:
    CEffectSoundPlayer() = default;
};

/// A sound effect without name and proxy.
bool PlaySound(ResourceName sound, bool track);
/// A sound effect without name, with a proxy in the current scene.
bool PlaySoundWithProxy(ResourceName sound, bool track);
/// A named sound effect with a proxy in the current scene (the script function "PlaySound").
bool PlayNamedSoundWithProxy(ResourceName sound, Name effectName, bool track);
