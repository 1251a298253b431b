#pragma once

#include "core/StringEdict.h"
#include "effects/CEffect.h"

#include <cstdint>

// A sound played as an effect: the handle of a "sound" resource (-1 when it is missing), the channel it plays on
// (-1 until it plays, and when nothing could play), a volume and a tracking flag. An untracked sound effect is
// finished as soon as it has started; a tracked one when the active sound device no longer plays its channel.
// Removing or deleting the effect never stops the channel. Not renderable. Main thread only.
class CSoundEffect : public CEffect
{
  public:
    /// Looks the "sound" resource up by its normalised name.
    explicit CSoundEffect(ResourceName sound, bool track = false);

    bool IsFinished() const override
    {
        return m_finished;
    }
    /// While tracking: finished once the active device (none counts as silent) does not play the channel.
    void Update(float dt) override;

    /// Starts the sound on the active sound device with the default play parameters and the effect's volume,
    /// keeps the channel, and becomes finished exactly when it does not track. Without a resource or a device
    /// the channel stays -1.
    void Play();

    int32_t GetSoundHandle() const
    {
        return m_handle;
    }
    int32_t GetChannel() const
    {
        return m_channel;
    }
    bool IsTracking() const
    {
        return m_track;
    }
    void SetTracking(bool track)
    {
        m_track = track;
    }
    float GetVolume() const
    {
        return m_volume;
    }
    void SetVolume(float volume)
    {
        m_volume = volume;
    }

  private:
    int32_t m_handle = -1;
    int32_t m_channel = -1;
    bool m_track = false;
    bool m_finished = false;
    float m_volume = 1.0f;
};
