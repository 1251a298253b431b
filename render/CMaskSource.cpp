#include "render/CMaskSource.h"

#include "render/RenderCore.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kBytesPerPixel = 4;

// A region coordinate from a float: out-of-range and NaN values are held to what a texture can have.
int64_t WholePixels(float value, bool roundUp)
{
    constexpr float kLimit = 1073741824.0f; // 2^30, beyond any texture
    if (!(std::fabs(value) <= kLimit))
        return std::isnan(value) ? 0 : (value < 0.0f ? -int64_t(kLimit) : int64_t(kLimit));
    return int64_t(roundUp ? std::ceil(value) : std::floor(value));
}

// A start coordinate wrapped into 0..size - 1 as repeated additions of the size would; size > 0.
int64_t Wrap(int64_t start, int64_t size)
{
    if (start >= 0)
        return start;
    const int64_t wrapped = start % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

} // namespace

CMaskSource::~CMaskSource()
{
    Unlock();
}

uint32_t CMaskSource::GetPixel(uint32_t x, uint32_t y) const
{
    const uint8_t* p = m_pixels + (size_t(y) * m_rowLength + x) * kBytesPerPixel;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void CMaskSource::Unlock()
{
    if (m_pixels)
        RenderCore::UnlockTexture(m_texture, true);
    m_pixels = nullptr;
    m_width = m_height = m_rowLength = 0;
}

void CMaskSource::BindTexture(int32_t handle)
{
    if (handle == m_texture && m_pixels)
        return;
    Unlock();
    m_texture = handle;
    if (handle == 0 || handle == -1)
        return;
    int32_t surfaceWidth = 0, surfaceHeight = 0, imageWidth = 0, imageHeight = 0;
    if (!RenderCore::GetTextureSize(handle, surfaceWidth, surfaceHeight))
        return;
    const uint8_t* pixels = RenderCore::LockTexture(handle, true, 0, 0, 0, 0);
    if (!pixels)
        return;
    m_pixels = pixels;
    const int32_t pitch = RenderCore::GetLockPitch(handle);
    m_rowLength = uint32_t(pitch >= kBytesPerPixel ? pitch / kBytesPerPixel : std::max(surfaceWidth, 0));
    // The image never reaches past the locked surface or a row.
    RenderCore::GetTextureImageSize(handle, imageWidth, imageHeight);
    m_width = uint32_t(std::clamp(imageWidth, 0, std::min(surfaceWidth, int32_t(m_rowLength))));
    m_height = uint32_t(std::clamp(imageHeight, 0, surfaceHeight));
}

void CMaskSource::NarrowRegion(float x, float y, float width, float height)
{
    if (!m_pixels)
        return;
    const int64_t imageWidth = m_width, imageHeight = m_height;
    int64_t left = WholePixels(x, false), top = WholePixels(y, false);
    int64_t w = WholePixels(width, true), h = WholePixels(height, true);
    left = imageWidth > 0 ? Wrap(left, imageWidth) : 0;
    top = imageHeight > 0 ? Wrap(top, imageHeight) : 0;
    if (w < 0)
        w = imageWidth - left;
    if (h < 0)
        h = imageHeight - top;
    // Clamped to the image, so that generation reads only locked pixels.
    w = std::clamp<int64_t>(w, 0, std::max<int64_t>(imageWidth - left, 0));
    h = std::clamp<int64_t>(h, 0, std::max<int64_t>(imageHeight - top, 0));
    if (w == 0 || h == 0)
    {
        m_width = m_height = 0;
        return;
    }
    m_pixels += (size_t(top) * m_rowLength + size_t(left)) * kBytesPerPixel;
    m_width = uint32_t(w);
    m_height = uint32_t(h);
}
