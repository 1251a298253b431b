#pragma once

#include "core/StringEdict.h"
#include "scene/CBoneAnimFrame.h"

#include <cstdint>
#include <map>
#include <memory>

// A named sequence of key frames with a frame rate and play flags (forward, loop, ping-pong: all set at
// construction, so a sequence plays forward, loops and turns round at its ends). Key frames are kept by frame
// time; the first and last frame times span them. Owned by the animation data.
class CBoneAnimSequence
{
  public:
    enum Flags : uint32_t
    {
        kForward = 1,  // clear: backward
        kLoop = 2,     // clear: the channel finishes at an end
        kPingPong = 4, // with loop: turn round at the ends instead of wrapping
    };
    using FrameMap = std::map<uint32_t, std::unique_ptr<CBoneAnimFrame>>;

    explicit CBoneAnimSequence(Name name);

    Name GetName() const
    {
        return m_name;
    }
    float GetFramerate() const
    {
        return m_framerate;
    }
    /// Frames per second: `framerate`, or 1 for a rate that is negative, within 2^-23 of 0 or not a number.
    void SetFramerate(float framerate);
    uint32_t GetFlags() const
    {
        return m_flags;
    }
    void SetFlags(uint32_t flags)
    {
        m_flags = flags;
    }
    bool HasFlag(Flags flag) const
    {
        return (m_flags & flag) != 0;
    }

    /// The key frame of that time, made empty when there is none; the range of frame times widens to hold it.
    CBoneAnimFrame& FindOrAddFrame(uint32_t time);
    /// The key frame of that time, or null.
    const CBoneAnimFrame* FindFrame(uint32_t time) const;
    const FrameMap& GetFrames() const
    {
        return m_frames;
    }
    bool HasFrames() const
    {
        return !m_frames.empty();
    }
    uint32_t GetFirstFrameTime() const
    {
        return m_firstTime;
    }
    uint32_t GetLastFrameTime() const
    {
        return m_lastTime;
    }

  private:
    Name m_name;
    float m_framerate = 1.0f;
    uint32_t m_flags = kForward | kLoop | kPingPong;
    FrameMap m_frames;
    uint32_t m_firstTime = 0;
    uint32_t m_lastTime = 0;
};
