#pragma once

#include "core/StringEdict.h"
#include "scene/CLocationManagerListener.h"
#include "scene/CSceneObject.h"

#include <cstdint>

// Puts a music track into a scene: a "stream" resource played through the music player, which fades between
// tracks. It starts by itself when its location's activation has finished and its auto-play switch is on. The
// track outlives the object: leaving the scene does not stop it, so music goes on across locations until another
// music object or a script changes it. Draws nothing. Main thread.
class CMusicSceneObject : public CSceneObject, public CLocationManagerListener
{
  public:
    static Name TypeKey();

    CMusicSceneObject();
    ~CMusicSceneObject() override;

    /// Listens to the location manager.
    void OnRegistered() override;
    /// Stops listening; the track plays on.
    void OnUnregistered() override;
    /// Plays when auto-play is on (without fades when auto-play-immediate is on).
    void OnLocationActivationDone(const Name& location) override;

    /// A new name; while the object's track plays, the player switches to it at once.
    void SetResource(ResourceName name);
    /// Plays the track: the one playing goes on, otherwise the player starts it (or finds it already on).
    void Play(bool immediate = false);
    /// The music player's requests for the object's track.
    void Pause(bool immediate = false);
    void Stop(bool immediate = false);
    bool IsPlaying() const;

    ResourceName GetResource() const
    {
        return m_resource;
    }
    /// The music player's id of the track, 0 when none.
    int32_t GetTrackId() const
    {
        return m_trackId;
    }
    float GetVolume() const
    {
        return m_volume;
    }
    /// Clamped to 0..1; takes effect when the track next starts.
    void SetVolume(float volume);
    bool GetAutoPlay() const
    {
        return m_autoPlay;
    }
    void SetAutoPlay(bool on)
    {
        m_autoPlay = on;
    }
    bool GetAutoPlayImmediate() const
    {
        return m_autoPlayImmediate;
    }
    void SetAutoPlayImmediate(bool on)
    {
        m_autoPlayImmediate = on;
    }

  private:
    int32_t m_trackId = 0;
    ResourceName m_resource;
    float m_volume = 1.0f;
    bool m_autoPlay = false;
    bool m_autoPlayImmediate = false;
};
