/*
 * Steps through a sequence's frame range one frame per elapsed frame duration, picking a key frame
 * for each frame and blending between keys. Rebind resets the play state whenever the sequence
 * changes, and Seek maps a frame number to a key frame. Update advances time, handles the range
 * ends by finishing, wrapping or turning round, and then interpolates the pose.
 */
#include "scene/CBoneAnimSequenceChannel.h"

#include "scene/CBoneAnimSequence.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

void CBoneAnimSequenceChannel::SetSequence(CBoneAnimSequence* sequence)
{
    m_sequence = sequence;
    m_previous = m_current = nullptr;
    Rebind();
}

void CBoneAnimSequenceChannel::OnDataChanged()
{
    // New data brings its own sequences, so the pointer into the old data's sequence is dropped.
    SetSequence(nullptr);
}

void CBoneAnimSequenceChannel::Rebind()
{
    // A channel that finished its last play starts afresh with whatever it is given now.
    m_finished = false;
    m_accumulator = 0.0f;
    if (!m_sequence || !m_sequence->HasFrames())
    {
        m_frame = m_frameCount = m_direction = 0;
        m_frameDuration = 0.0f;
        return;
    }
    // The span is computed in 64 bits and capped at the int32 maximum, since times 0 to 4294967295
    // span 2^32 frames. For example, times 3 and 10 give 8 frames.
    const int64_t span = int64_t(m_sequence->GetLastFrameTime()) - int64_t(m_sequence->GetFirstFrameTime()) + 1;
    m_frameCount = int32_t(std::min<int64_t>(span, std::numeric_limits<int32_t>::max()));
    m_frame = -1;
    const bool forward = m_sequence->HasFlag(CBoneAnimSequence::kForward);
    m_direction = forward ? 1 : -1;
    // Backward play starts at the last frame. m_current is null here, so Seek takes the found key
    // and makes it the previous key as well.
    Seek(forward ? 0 : m_frameCount - 1);
    m_frameDuration = 1.0f / m_sequence->GetFramerate();
}

const CBoneAnimFrame* CBoneAnimSequenceChannel::FindKeyFrom(int64_t time) const
{
    // The nearest key frame at or after `time` in the play direction, wrapping round the range: what stepping
    // one frame time at a time would find, without walking the gaps between keys.
    const CBoneAnimSequence::FrameMap& frames = m_sequence->GetFrames();
    if (m_direction >= 0)
    {
        // For example, with keys 0, 5 and 9, forward from 6 finds 9 and backward from 4 finds 0.
        // Past the last key it wraps to the first key, and before the first key it wraps to the
        // last.
        const auto it = frames.lower_bound(uint32_t(time));
        return (it == frames.end() ? frames.begin() : it)->second.get();
    }
    auto it = frames.upper_bound(uint32_t(time));
    if (it == frames.begin())
        it = frames.end();
    return std::prev(it)->second.get();
}

void CBoneAnimSequenceChannel::Seek(int32_t frame)
{
    if (m_frameCount < 1 || !m_sequence || !m_sequence->HasFrames())
        return;
    // For example, with 8 frames, frame -1 gives offset 7 and frame 9 gives 1. m_frame keeps the
    // number unreduced.
    int64_t offset = int64_t(frame) % m_frameCount;
    if (offset < 0)
        offset += m_frameCount;
    const CBoneAnimFrame* found = FindKeyFrom(int64_t(m_sequence->GetFirstFrameTime()) + offset);
    if (found != m_current)
    {
        m_previous = m_current;
        m_current = found;
        m_pose = found->pose;
        if (!m_previous)
            m_previous = m_current;
    }
    m_frame = frame;
}

void CBoneAnimSequenceChannel::Update(float dt)
{
    if (!m_sequence || m_finished || m_frameCount < 1)
        return;
    // Time is only gathered while below one duration, and each step spends one duration. So even a
    // long dt moves at most one frame, and the step waits for the next call.
    if (m_accumulator < m_frameDuration)
    {
        m_accumulator += dt;
        return;
    }
    ++m_steps;
    m_accumulator -= m_frameDuration;
    // For example, with ping-pong and 8 frames, forward from 7 turns back to 6 and backward from 0
    // goes to 1, so end frames are not shown twice. Without ping-pong, 8 wraps to 8 - 8 = 0.
    int64_t next = int64_t(m_frame) + m_direction;
    if (next < 0 || next >= m_frameCount)
    {
        if (!m_sequence->HasFlag(CBoneAnimSequence::kLoop))
        {
            m_finished = true;
            return;
        }
        if (m_sequence->HasFlag(CBoneAnimSequence::kPingPong))
        {
            const int32_t old = m_direction;
            m_direction = -m_direction;
            next = old < 0 ? 1 : m_frameCount - 2;
        }
        else
            next -= int64_t(m_direction) * m_frameCount;
    }
    Seek(int32_t(next));

    // Seek has set both keys, because a positive frame count means the sequence has frames.
    const int64_t previousTime = m_previous->time, currentTime = m_current->time;
    const int64_t gap = std::llabs(currentTime - previousTime);
    // Keys one frame apart need no blend. For example, with the previous key at 4, the current key
    // at 8 and frame time 6, t = 2 / 4 = 0.5.
    if (gap >= 2 && m_data)
    {
        const int64_t frameTime = int64_t(m_sequence->GetFirstFrameTime()) + m_frame;
        const float t = float(std::llabs(frameTime - previousTime)) / float(gap);
        BlendPoses(*m_data, m_previous->pose, m_current->pose, m_pose, t);
    }
}
