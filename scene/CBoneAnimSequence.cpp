/*
 * Holds a sequence's key frames in a map keyed by time and tracks the first and last times as
 * frames are added.
 */
#include "scene/CBoneAnimSequence.h"

#include "core/Vector2.h"

#include <algorithm>
#include <cmath>

CBoneAnimSequence::CBoneAnimSequence(Name name) : m_name(name)
{
}

void CBoneAnimSequence::SetFramerate(float framerate)
{
    // For example, 0, -5, 1e-9 or NaN give 1, while 24 stays 24. This keeps the channel's 1 /
    // framerate finite and positive.
    m_framerate =
        (std::isnan(framerate) || framerate < 0.0f || std::fabs(framerate) <= kFloatEpsilon) ? 1.0f : framerate;
}

CBoneAnimFrame& CBoneAnimSequence::FindOrAddFrame(uint32_t time)
{
    // operator[] inserts an empty slot for a new time, so the null check tells a new frame from an
    // existing one.
    std::unique_ptr<CBoneAnimFrame>& slot = m_frames[time];
    if (!slot)
    {
        slot = std::make_unique<CBoneAnimFrame>(time);
        // The first frame sets both ends. Taking the min with the initial 0 would wrongly pin the
        // first time at 0.
        if (m_frames.size() == 1)
            m_firstTime = m_lastTime = time;
        else
        {
            m_firstTime = std::min(m_firstTime, time);
            m_lastTime = std::max(m_lastTime, time);
        }
    }
    return *slot;
}

const CBoneAnimFrame* CBoneAnimSequence::FindFrame(uint32_t time) const
{
    const auto it = m_frames.find(time);
    return it == m_frames.end() ? nullptr : it->second.get();
}
