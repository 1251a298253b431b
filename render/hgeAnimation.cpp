#include "render/hgeAnimation.h"

#include "render/RenderCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

/// floor(value) as an integer; 0 when it does not fit in 32 bits (an infinite or NaN quotient included).
int32_t FloorToInt(float value)
{
    const float floored = std::floor(value);
    if (!(floored >= float(std::numeric_limits<int32_t>::min()) && floored < 2147483648.0f))
        return 0;
    return int32_t(floored);
}

} // namespace

hgeAnimation::hgeAnimation(int32_t texture, int32_t frames, float fps, float x, float y, float w, float h)
    : hgeSprite(texture, x, y, w, h)
{
    int32_t imageHeight = 0;
    RenderCore::GetTextureImageSize(texture, m_imageWidth, imageHeight);
    m_frames = frames;
    SetSpeed(fps);
    SetFrame(0);
}

void hgeAnimation::Play()
{
    m_playing = true;
    m_time = -1.0f;
    if (m_mode & kReverse)
    {
        m_step = -1;
        SetFrame(m_frames - 1);
    }
    else
    {
        m_step = 1;
        SetFrame(0);
    }
}

void hgeAnimation::SetSpeed(float fps)
{
    m_fps = fps;
    m_secondsPerFrame = 1.0f / fps;
}

void hgeAnimation::SetMode(int32_t mode)
{
    m_mode = mode;
    m_step = (mode & kReverse) ? -1 : 1;
}

void hgeAnimation::Update(float dt)
{
    if (!m_playing)
        return;
    if (m_time < 0.0f)
        m_time = 0.0f;
    else
        m_time += dt;
    if (!std::isfinite(m_time))
    {
        m_time = 0.0f; // an infinite or NaN time step tells no number of frames: the clock starts again
        return;
    }
    // A non-positive frame time (infinite fps) would never drain the clock.
    if (!(m_secondsPerFrame > 0.0f) || !(m_time >= m_secondsPerFrame))
        return;
    // Whole frames by arithmetic: at a huge rate subtracting one frame time at a time would never end
    // (the clock stops changing once a frame's time is below its precision).
    const double time = m_time;
    const double frameTime = m_secondsPerFrame;
    const double rest = std::fmod(time, frameTime);
    m_time = float(rest);
    Advance(std::floor((time - rest) / frameTime + 0.5));
}

int32_t hgeAnimation::EdgeStep(int32_t frame)
{
    const int32_t mode = m_mode & 7;
    if (int64_t(frame) + m_step >= m_frames)
    {
        if (mode == 0 || mode == 3)
            m_playing = false;
        else if (mode == 2 || mode == 6 || mode == 7)
            m_step = -m_step;
    }
    else if (int64_t(frame) + m_step < 0)
    {
        if (mode == 1 || mode == 2)
            m_playing = false;
        else if (mode == 3 || mode == 6 || mode == 7)
            m_step = -m_step;
    }
    return m_playing ? WrapFrame(int64_t(frame) + m_step) : frame;
}

int32_t hgeAnimation::WrapFrame(int64_t index) const
{
    if (m_frames <= 0)
        return 0;
    int64_t frame = index % m_frames;
    if (frame < 0)
        frame += m_frames;
    return int32_t(frame);
}

void hgeAnimation::Advance(double steps)
{
    // Runs of steps that stay inside the frames move at once; a step over an edge stops, turns or wraps as
    // the mode says. After a few edges the motion repeats with a period the mode fixes, so the rest of a huge
    // count is taken modulo that period.
    const int32_t mode = m_mode & 7;
    const bool turnsAtBothEdges = mode == 6 || mode == 7;
    const double period = turnsAtBothEdges ? (m_frames > 1 ? 2.0 * (m_frames - 1) : 2.0) : std::max(m_frames, 1);
    int32_t frame = m_frame;
    bool moved = false;
    int edges = 0;
    while (steps > 0.0 && m_playing)
    {
        const bool inside = frame >= 0 && frame < m_frames && (m_step == 1 || m_step == -1);
        const int64_t room = !inside ? 0 : m_step > 0 ? int64_t(m_frames) - 1 - frame : int64_t(frame);
        const double run = std::min(steps, double(room));
        if (run > 0.0)
        {
            frame += int32_t(run) * m_step;
            steps -= run;
            moved = true;
            if (steps <= 0.0)
                break;
        }
        frame = EdgeStep(frame);
        moved = moved || m_playing; // a stop keeps the frame
        steps -= 1.0;
        if (++edges == 3)
            steps = std::fmod(steps, period);
    }
    if (moved)
        SetFrame(frame);
}

void hgeAnimation::SetFrame(int32_t index)
{
    const int32_t columns = FloorToInt(float(m_imageWidth) / m_width);
    int32_t frame = 0;
    if (m_frames > 0)
    {
        frame = index % m_frames;
        if (frame < 0)
            frame += m_frames;
    }
    m_frame = frame;
    float px = m_tx + float(frame) * m_width;
    float py = m_ty;
    if (px > float(m_imageWidth) - m_width && columns > 0)
    {
        const int32_t first = FloorToInt((float(m_imageWidth) - m_tx) / m_width);
        const int32_t j = frame - first;
        px = float(j % columns) * m_width;
        py = m_ty + float(j / columns + 1) * m_height;
    }
    SetCoordinates(px, py, m_width, m_height);
    ReapplyFlip();
}
