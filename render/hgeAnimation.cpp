#include "render/hgeAnimation.h"

#include "render/RenderCore.h"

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
    // A non-positive frame time (infinite fps) would never drain the clock.
    if (!(m_secondsPerFrame > 0.0f))
        return;
    while (m_time >= m_secondsPerFrame)
    {
        m_time -= m_secondsPerFrame;
        if (!m_playing)
            continue;
        const int32_t frame = m_frame;
        const int32_t mode = m_mode & 7;
        if (frame + m_step >= m_frames)
        {
            if (mode == 0 || mode == 3)
                m_playing = false;
            else if (mode == 2 || mode == 6 || mode == 7)
                m_step = -m_step;
        }
        else if (frame + m_step < 0)
        {
            if (mode == 1 || mode == 2)
                m_playing = false;
            else if (mode == 3 || mode == 6 || mode == 7)
                m_step = -m_step;
        }
        if (m_playing)
            SetFrame(frame + m_step);
    }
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
