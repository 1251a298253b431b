#pragma once

#include "scene/CBoneAnimSequenceChannel.h"

#include <cstdint>

class CBoneAnimationData;
class CBoneAnimSequence;

// Drives the pose of an animation's bones from its main sequence channel. Stopped until a sequence is played;
// playing shows the sequence's first key frame at once, and each update that steps a frame applies the channel's
// pose to the bones. Owned by the bone animation; the data and the sequence are not owned.
class CBoneAnimChannelSet
{
  public:
    CBoneAnimChannelSet() = default;
    CBoneAnimChannelSet(const CBoneAnimChannelSet&) = delete;
    CBoneAnimChannelSet& operator=(const CBoneAnimChannelSet&) = delete;

    /// Binds the set and its channel to `data` (null: none) when it is other data than now.
    void SetData(CBoneAnimationData* data);
    /// Lets go of the data about to be destroyed: the channel drops its sequence and the set stops, so nothing
    /// the data owned is kept.
    void ForgetData();
    CBoneAnimationData* GetData() const
    {
        return m_data;
    }

    /// Plays `sequence` (which must have key frames) from its start, or stops for null. Nothing without data or
    /// when it is the sequence already played.
    void Play(CBoneAnimSequence* sequence);
    /// Runs the channel for `dt` seconds and applies its pose when it stepped a frame.
    void Update(float dt);

    bool IsPlaying() const
    {
        return m_playing;
    }
    CBoneAnimSequence* GetSequence() const
    {
        return m_sequence;
    }
    const CBoneAnimSequenceChannel& GetMainChannel() const
    {
        return m_main;
    }

  private:
    CBoneAnimationData* m_data = nullptr;    // not owned
    CBoneAnimSequence* m_sequence = nullptr; // not owned
    CBoneAnimSequenceChannel m_main;
    bool m_playing = false;
    uint32_t m_seenSteps = 0;
};
