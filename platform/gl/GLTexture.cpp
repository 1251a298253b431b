/*
 * Keeps a texture's level 0 as bytes in memory in its own format and converts pixels through a
 * packed ARGB word. DecodePixel and EncodePixel turn one pixel of any supported format into ARGB
 * and back, so LoadFromMemory can copy between formats and ToRGBA can produce upload bytes. Every
 * write through LoadFromMemory or a writable lock advances the revision the driver compares
 * against. A GL name still held at destruction goes to the shared graveyard for the driver to
 * delete.
 */
#include "platform/gl/GLTexture.h"

#include <cstring>

namespace GL
{

uint32_t DecodePixel(Format format, const uint8_t* p)
{
    auto argb = [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; };
    switch (format)
    {
    case Format::A8R8G8B8:
        return argb(p[3], p[2], p[1], p[0]);
    case Format::X8R8G8B8:
    case Format::R8G8B8:
        // Formats without alpha decode as fully opaque; unknown formats decode to 0.
        return argb(255, p[2], p[1], p[0]);
    case Format::A8B8G8R8:
        return argb(p[3], p[0], p[1], p[2]);
    case Format::X8B8G8R8:
        return argb(255, p[0], p[1], p[2]);
    case Format::L8:
        return argb(255, p[0], p[0], p[0]);
    case Format::A8:
        return argb(p[0], 0, 0, 0);
    case Format::A8L8:
        return argb(p[1], p[0], p[0], p[0]);
    default:
        return 0;
    }
}

void EncodePixel(Format format, uint32_t argb, uint8_t* p)
{
    uint8_t a = uint8_t(argb >> 24), r = uint8_t(argb >> 16), g = uint8_t(argb >> 8), b = uint8_t(argb);
    // Luminance as the plain average keeps grey values exact.
    uint8_t l = uint8_t((unsigned(r) + g + b) / 3);
    switch (format)
    {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
        p[0] = b, p[1] = g, p[2] = r, p[3] = format == Format::A8R8G8B8 ? a : 255;
        break;
    case Format::R8G8B8:
        p[0] = b, p[1] = g, p[2] = r;
        break;
    case Format::A8B8G8R8:
    case Format::X8B8G8R8:
        p[0] = r, p[1] = g, p[2] = b, p[3] = format == Format::A8B8G8R8 ? a : 255;
        break;
    case Format::L8:
        p[0] = l;
        break;
    case Format::A8:
        p[0] = a;
        break;
    case Format::A8L8:
        p[0] = l, p[1] = a;
        break;
    // An unknown format writes no bytes.
    default:
        break;
    }
}

GLTexture::GLTexture(int32_t width, int32_t height, uint32_t levels, Format format,
                     std::shared_ptr<TextureGraveyard> graveyard)
    : m_width(width), m_height(height), m_levels(levels), m_format(format), m_pitch(width * BytesPerPixel(format)),
      m_pixels(size_t(m_pitch) * size_t(height), 0), m_graveyard(std::move(graveyard))
{
}

GLTexture::~GLTexture()
{
    // The lock matters because a texture may die on a loader thread while the driver reads the
    // graveyard. A name made for an earlier context generation is dropped instead of queued.
    if (m_glName == 0 || !m_graveyard)
        return;
    std::lock_guard<std::mutex> guard(m_graveyard->mutex);
    if (m_graveyard->generation == m_glGeneration)
        m_graveyard->names.push_back(m_glName);
}

bool GLTexture::GetLevelDesc(uint32_t level, LevelDesc& desc) const
{
    if (level != 0)
        return false;
    desc.format = m_format;
    desc.width = m_width;
    desc.height = m_height;
    return true;
}

bool GLTexture::ClipToLevel(const Rect* rect, Rect& out) const
{
    if (!rect)
    {
        out = {0, 0, m_width, m_height};
        return true;
    }
    // Rectangles are checked, not clipped: right and bottom are exclusive, so a 64x64 texture
    // accepts {0,0,64,64} but rejects {0,0,65,64} and any empty rectangle.
    if (rect->left < 0 || rect->top < 0 || rect->right > m_width || rect->bottom > m_height ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return false;
    out = *rect;
    return true;
}

bool GLTexture::LockRect(LockedRect& locked, const Rect* rect, bool readOnly)
{
    Rect r;
    if (m_locked || !ClipToLevel(rect, r))
        return false;
    m_locked = true;
    m_lockedReadOnly = readOnly;
    locked.pitch = m_pitch;
    // bits points at the rectangle's top-left pixel while pitch stays the full row length, so the
    // caller steps rows with the whole-texture pitch.
    locked.bits = m_pixels.data() + size_t(r.top) * size_t(m_pitch) + size_t(r.left) * size_t(BytesPerPixel(m_format));
    return true;
}

bool GLTexture::UnlockRect()
{
    if (!m_locked)
        return false;
    m_locked = false;
    // Only a writable lock advances the revision, so a read-only lock never causes a new upload.
    if (!m_lockedReadOnly)
        ++m_revision;
    return true;
}

bool GLTexture::LoadFromMemory(const Rect* destRect, const void* src, Format srcFormat, int32_t srcPitch,
                               const Rect& srcRect)
{
    Rect dest;
    int srcBpp = BytesPerPixel(srcFormat);
    if (!src || srcBpp == 0 || m_locked || !ClipToLevel(destRect, dest))
        return false;
    int32_t width = dest.right - dest.left, height = dest.bottom - dest.top;
    // The source rectangle must match the destination's width and height exactly; no scaling is
    // done.
    if (srcRect.right - srcRect.left != width || srcRect.bottom - srcRect.top != height || srcRect.left < 0 ||
        srcRect.top < 0)
        return false;
    int destBpp = BytesPerPixel(m_format);
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* s = static_cast<const uint8_t*>(src) + size_t(srcRect.top + y) * size_t(srcPitch) +
                           size_t(srcRect.left) * size_t(srcBpp);
        uint8_t* d = m_pixels.data() + size_t(dest.top + y) * size_t(m_pitch) + size_t(dest.left) * size_t(destBpp);
        // Matching formats copy whole rows with memcpy; otherwise each pixel goes through ARGB,
        // which can lose detail, such as alpha when writing to L8.
        if (srcFormat == m_format)
            std::memcpy(d, s, size_t(width) * size_t(destBpp));
        else
            for (int32_t x = 0; x < width; ++x)
                EncodePixel(m_format, DecodePixel(srcFormat, s + x * srcBpp), d + x * destBpp);
    }
    ++m_revision;
    return true;
}

void GLTexture::ToRGBA(std::vector<uint8_t>& out) const
{
    out.resize(size_t(m_width) * size_t(m_height) * 4);
    int bpp = BytesPerPixel(m_format);
    uint8_t* d = out.data();
    for (int32_t y = 0; y < m_height; ++y)
    {
        const uint8_t* s = m_pixels.data() + size_t(y) * size_t(m_pitch);
        for (int32_t x = 0; x < m_width; ++x, d += 4, s += bpp)
        {
            uint32_t argb = DecodePixel(m_format, s);
            // The packed ARGB word is written as R,G,B,A bytes: 0x40302010 becomes
            // 0x30,0x20,0x10,0x40.
            d[0] = uint8_t(argb >> 16), d[1] = uint8_t(argb >> 8), d[2] = uint8_t(argb), d[3] = uint8_t(argb >> 24);
        }
    }
}

} // namespace GL
