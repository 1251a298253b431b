/*
 * Builds and draws the textured quad behind a sprite. Texture coordinates are the pixel region
 * divided by the texture size, and positions are written into the quad by each Draw or
 * DrawTransformed just before RenderCore::DrawQuad. Colours, depths and coordinates stay in the
 * quad between draws. A flip is stored both as swapped coordinates and as flags, so any step that
 * recomputes coordinates must call ReapplyFlip afterwards.
 */
#include "render/hgeSprite.h"

#include "render/RenderCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// The single index rule shared by the three vertex setters and SetColor.
template <class F> void ForVertices(int index, F apply)
{
    if (index < 0)
        for (int i = 0; i < 4; ++i)
            apply(i);
    else if (index < 4)
        apply(index);
}

} // namespace

void QuadSetVertexPosition(Graphics::Quad& quad, float x, float y, int index)
{
    ForVertices(index, [&](int i) { quad.v[i].x = x, quad.v[i].y = y; });
}

void QuadSetVertexTexCoord(Graphics::Quad& quad, float u, float v, int index)
{
    ForVertices(index, [&](int i) { quad.v[i].u = u, quad.v[i].v = v; });
}

void QuadSetVertexZ(Graphics::Quad& quad, float z, int index)
{
    ForVertices(index, [&](int i) { quad.v[i].z = z; });
}

hgeSprite::hgeSprite(int32_t texture, float x, float y, float w, float h) : m_tx(x), m_ty(y), m_width(w), m_height(h)
{
    // The size must be known before SetCoordinates, which divides by it.
    TextureSizeOf(texture, m_texWidth, m_texHeight);
    SetCoordinates(x, y, w, h);
    // Every vertex starts opaque white at depth 0.5.
    for (Graphics::Vertex& vertex : m_quad.v)
    {
        vertex.color = 0xFFFFFFFFu;
        vertex.z = 0.5f;
    }
    m_quad.texture = texture;
    m_quad.blend = Graphics::BlendDefault;
}

void hgeSprite::TextureSizeOf(int32_t texture, int32_t& width, int32_t& height)
{
    width = height = 1;
    // On failure, or a reported size of 0, the sprite falls back to 1 x 1, so no coordinate
    // divides by zero.
    if (RenderCore::GetTextureSize(texture, width, height))
    {
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    else
        width = height = 1;
}

void hgeSprite::SetCoordinates(float x, float y, float w, float h)
{
    // Vertices run top-left, top-right, bottom-right, bottom-left. Example: x 32 and w 16 on a
    // 128-wide texture give u 0.25 to 0.375.
    const float left = x / float(m_texWidth), top = y / float(m_texHeight);
    const float right = (x + w) / float(m_texWidth), bottom = (y + h) / float(m_texHeight);
    QuadSetVertexTexCoord(m_quad, left, top, 0);
    QuadSetVertexTexCoord(m_quad, right, top, 1);
    QuadSetVertexTexCoord(m_quad, right, bottom, 2);
    QuadSetVertexTexCoord(m_quad, left, bottom, 3);
}

void hgeSprite::ReapplyFlip()
{
    const bool h = m_flipX, v = m_flipY, hotSpot = m_flipHotSpot;
    // With the flags cleared, SetFlip sees a change on every flipped axis and swaps the fresh
    // coordinates. Passing the stored hotSpot leaves the hot spot unmirrored a second time.
    m_flipX = m_flipY = false;
    SetFlip(h, v, hotSpot);
}

void hgeSprite::Draw(float x, float y)
{
    const float left = x - m_hotX, top = y - m_hotY;
    const float right = left + m_width, bottom = top + m_height;
    QuadSetVertexPosition(m_quad, left, top, 0);
    QuadSetVertexPosition(m_quad, right, top, 1);
    QuadSetVertexPosition(m_quad, right, bottom, 2);
    QuadSetVertexPosition(m_quad, left, bottom, 3);
    RenderCore::DrawQuad(m_quad);
}

void hgeSprite::DrawTransformed(float x, float y, float rotation, float hscale, float vscale)
{
    if (std::fabs(vscale) <= kEpsilon)
        vscale = hscale;
    // Corners are taken relative to the hot spot and scaled, then rotated, then moved to (x, y).
    // Example: width 10, hot spot 5, hscale 2 gives -10 and 10.
    const float x1 = -m_hotX * hscale, y1 = -m_hotY * vscale;
    const float x2 = (m_width - m_hotX) * hscale, y2 = (m_height - m_hotY) * vscale;
    const float corners[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    // A rotation within epsilon skips cos and sin.
    if (std::fabs(rotation) <= kEpsilon)
    {
        for (int i = 0; i < 4; ++i)
            QuadSetVertexPosition(m_quad, corners[i][0] + x, corners[i][1] + y, i);
    }
    else
    {
        const float c = std::cos(rotation), s = std::sin(rotation);
        for (int i = 0; i < 4; ++i)
        {
            const float px = corners[i][0], py = corners[i][1];
            QuadSetVertexPosition(m_quad, c * px - s * py + x, s * px + c * py + y, i);
        }
    }
    RenderCore::DrawQuad(m_quad);
}

void hgeSprite::SetTexture(int32_t texture)
{
    m_quad.texture = texture;
    int32_t width = 1, height = 1;
    TextureSizeOf(texture, width, height);
    if (width == m_texWidth && height == m_texHeight)
        return;
    // Rebuilding from two opposite corners keeps an existing flip.
    const float scaleU = float(m_texWidth) / float(width), scaleV = float(m_texHeight) / float(height);
    const float u1 = m_quad.v[0].u * scaleU, v1 = m_quad.v[0].v * scaleV;
    const float u2 = m_quad.v[2].u * scaleU, v2 = m_quad.v[2].v * scaleV;
    QuadSetVertexTexCoord(m_quad, u1, v1, 0);
    QuadSetVertexTexCoord(m_quad, u2, v1, 1);
    QuadSetVertexTexCoord(m_quad, u2, v2, 2);
    QuadSetVertexTexCoord(m_quad, u1, v2, 3);
    m_texWidth = width;
    m_texHeight = height;
}

void hgeSprite::SetRegion(float x, float y, float w, float h)
{
    m_tx = x, m_ty = y, m_width = w, m_height = h;
    SetCoordinates(x, y, w, h);
    ReapplyFlip();
}

void hgeSprite::SetFlip(bool horizontal, bool vertical, bool hotSpot)
{
    auto swapCoords = [this](int a, int b) {
        std::swap(m_quad.v[a].u, m_quad.v[b].u);
        std::swap(m_quad.v[a].v, m_quad.v[b].v);
    };
    // Swaps happen only when a flag changes, so repeating the same flip changes nothing.
    if (horizontal != m_flipX)
    {
        swapCoords(0, 1);
        swapCoords(3, 2);
    }
    if (vertical != m_flipY)
    {
        swapCoords(0, 3);
        swapCoords(1, 2);
    }
    // The hot spot is mirrored only on the call that turns hotSpot on, along the axes flipped by
    // this call.
    if (hotSpot && hotSpot != m_flipHotSpot)
    {
        if (horizontal)
            m_hotX = m_width - m_hotX;
        if (vertical)
            m_hotY = m_height - m_hotY;
    }
    m_flipX = horizontal;
    m_flipY = vertical;
    m_flipHotSpot = hotSpot;
}

void hgeSprite::SetAnchor(float x, float y)
{
    // Example: x 0.5 with width 40 gives 20. x 3 stays 3 pixels, and x 1 gives the full width.
    m_hotX = std::fabs(x) <= 1.0f ? x * m_width : x;
    m_hotY = std::fabs(y) <= 1.0f ? y * m_height : y;
    if (m_flipHotSpot)
    {
        if (m_flipX)
            m_hotX = m_width - m_hotX;
        if (m_flipY)
            m_hotY = m_height - m_hotY;
    }
}

void hgeSprite::SetColor(uint32_t argb, int index)
{
    ForVertices(index, [&](int i) { m_quad.v[i].color = argb; });
}

hgeRect hgeSprite::GetBounds(float x, float y) const
{
    hgeRect rect;
    rect.x1 = x - m_hotX;
    rect.y1 = y - m_hotY;
    rect.x2 = rect.x1 + m_width;
    rect.y2 = rect.y1 + m_height;
    // Marks the rect as holding a value. Rotation and scale are not taken into account.
    rect.bClean = false;
    return rect;
}
