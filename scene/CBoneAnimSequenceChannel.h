#pragma once

#include "scene/CBoneAnimChannel.h"

#include <cstdint>

class CBoneAnimSequence;
struct CBoneAnimFrame;

// Plays one sequence frame by frame: at most one frame step per update, once a frame's duration has gathered;
// looping wraps round or, with ping-pong, turns round without repeating the end frames. The pose is the nearest
// key frame at or after the frame in the play direction, and between two key frames at least two frames apart it
// moves linearly from the previous key to the current one. Frame numbers count from the first frame time.
class CBoneAnimSequenceChannel : public CBoneAnimChannel
{
  public:
    bool IsFinished() const override
    {
        return m_finished;
    }
    void Update(float dt) override;

    /// Takes `sequence` (null: none), forgets the key frames it stood on and starts again at the sequence's start
    /// frame. The sequence must have key frames.
    void SetSequence(CBoneAnimSequence* sequence);
    CBoneAnimSequence* GetSequence() const
    {
        return m_sequence;
    }
    int32_t GetFrameNumber() const
    {
        return m_frame;
    }
    int32_t GetFrameCount() const
    {
        return m_frameCount;
    }
    int32_t GetStepDirection() const
    {
        return m_direction;
    }
    uint32_t GetStepCount() const
    {
        return m_steps;
    }
    const CBoneAnimFrame* GetCurrentKey() const
    {
        return m_current;
    }
    const CBoneAnimFrame* GetPreviousKey() const
    {
        return m_previous;
    }

  protected:
    /// The sequence is dropped: it belonged to the old data.
    void OnDataChanged() override;

  private:
    void Rebind();
    /// Moves to frame `frame`; the key frame shown is the nearest at or after it in the play direction.
    void Seek(int32_t frame);
    const CBoneAnimFrame* FindKeyFrom(int64_t time) const;

    CBoneAnimSequence* m_sequence = nullptr;    // not owned
    const CBoneAnimFrame* m_previous = nullptr; // not owned
    const CBoneAnimFrame* m_current = nullptr;  // not owned
    bool m_finished = false;
    int32_t m_frame = 0;
    int32_t m_frameCount = 0;
    int32_t m_direction = 0;
    float m_accumulator = 0.0f;
    float m_frameDuration = 0.0f;
    uint32_t m_steps = 0;
};
