#pragma once

#include "render/hgeSprite.h"

// A sprite stepping through equally sized frames laid out left to right, wrapping into following rows.
class hgeAnimation : public hgeSprite
{
  public:
    // Play-mode bits.
    static constexpr int32_t kReverse = 1;
    static constexpr int32_t kPingPong = 2;
    static constexpr int32_t kLoop = 4;

    /// Stopped, forward looping, on frame 0; the first frame is the region (x, y, w, h).
    hgeAnimation(int32_t texture, int32_t frames, float fps, float x, float y, float w, float h);
    hgeAnimation(const hgeAnimation& other) = default;
    hgeAnimation& operator=(const hgeAnimation& other) = default;
    ~hgeAnimation() override = default;

    /// Takes the sprite body and every animation field of `other`.
    void CopyFrom(const hgeAnimation& other)
    {
        *this = other;
    }

    /// Starts from the first frame (the last one in reverse mode); the next Update only starts the clock.
    void Play();
    void Stop()
    {
        m_playing = false;
    }
    void Resume()
    {
        m_playing = true;
    }
    /// Advances by `dt` seconds, as many frames as have passed.
    void Update(float dt);
    /// Shows frame `index`, taken modulo the frame count.
    void SetFrame(int32_t index);
    void SetSpeed(float fps);
    /// Sets the mode bits and the step direction they imply.
    void SetMode(int32_t mode);
    void SetFrames(int32_t frames)
    {
        m_frames = frames;
    }

    bool IsPlaying() const
    {
        return m_playing;
    }
    int32_t GetMode() const
    {
        return m_mode;
    }
    int32_t GetStep() const
    {
        return m_step;
    }
    float GetSpeed() const
    {
        return m_fps;
    }
    int32_t GetFrame() const
    {
        return m_frame;
    }
    int32_t GetFrames() const
    {
        return m_frames;
    }
    int32_t GetImageWidth() const
    {
        return m_imageWidth;
    }

  private:
    /// Moves `steps` whole frames (any count) as the mode says, showing the frame reached.
    void Advance(double steps);
    /// One step from `frame` that leaves the frames or meets an edge: stops, turns or wraps by the mode;
    /// the frame reached (`frame` itself when it stopped).
    int32_t EdgeStep(int32_t frame);
    /// `index` taken into 0 .. frames - 1 (0 without frames), as SetFrame takes it.
    int32_t WrapFrame(int64_t index) const;

    int32_t m_imageWidth = 0;
    bool m_playing = false;
    float m_fps = 1.0f;
    float m_secondsPerFrame = 1.0f;
    float m_time = -1.0f;
    int32_t m_mode = kLoop;
    int32_t m_step = 1;
    int32_t m_frames = 1;
    int32_t m_frame = 0;
};
