#pragma once

#include "core/StringEdict.h"
#include "scene/CLocationManagerListener.h"
#include "scene/CSceneObject.h"

#include <cstdint>

// Puts a sound into a scene: a "sound", "stream" or "music" resource played on the sound device, once or looping,
// with a volume and a fade-in. It starts by itself when its location's activation has finished and its auto-play
// switch is on; it stops when it leaves the scene. Draws nothing. Main thread.
class CSoundSceneObject : public CSceneObject, public CLocationManagerListener
{
  public:
    static Name TypeKey();

    CSoundSceneObject();
    /// Stops the channel.
    ~CSoundSceneObject() override;

    /// Listens to the location manager.
    void OnRegistered() override;
    /// Stops listening and stops the channel.
    void OnUnregistered() override;
    /// Plays from the start when auto-play is on.
    void OnLocationActivationDone(const Name& location) override;

    /// Finds the name as a "sound", then a "stream", then a "music" resource. A new name stops what plays; a name
    /// that finds none leaves the object without a resource.
    void SetResource(ResourceName name);
    /// With `restart` from the start; otherwise a paused sound resumes and a playing one goes on.
    void Play(bool restart = false);
    void Pause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Clamped to 0..1; a playing channel takes it at once.
    void SetVolume(float volume);

    ResourceName GetResource() const
    {
        return m_resource;
    }
    /// The resource found for the name, -1 when none.
    int32_t GetResourceHandle() const
    {
        return m_handle;
    }
    int32_t GetChannel() const
    {
        return m_channel;
    }
    float GetVolume() const
    {
        return m_volume;
    }
    bool GetAutoPlay() const
    {
        return m_autoPlay;
    }
    void SetAutoPlay(bool on)
    {
        m_autoPlay = on;
    }
    bool GetLooped() const
    {
        return m_looped;
    }
    void SetLooped(bool on)
    {
        m_looped = on;
    }
    /// Milliseconds.
    uint32_t GetFadeIn() const
    {
        return m_fadeIn;
    }
    void SetFadeIn(uint32_t milliseconds)
    {
        m_fadeIn = milliseconds;
    }
    /// Milliseconds; handed to the device, which does not apply it.
    uint32_t GetFadeOut() const
    {
        return m_fadeOut;
    }
    void SetFadeOut(uint32_t milliseconds)
    {
        m_fadeOut = milliseconds;
    }

  private:
    void StopChannel();

    ResourceName m_resource;
    int32_t m_handle = -1;
    int32_t m_channel = -1;
    bool m_autoPlay = false;
    bool m_looped = false;
    float m_volume = 1.0f;
    uint32_t m_fadeIn = 0;
    uint32_t m_fadeOut = 0;
};
