/*
 * Scrolls a window the size of a sprite across its texture image and wraps it at the image edges.
 * SetAngle and SetSpeed keep a velocity, and Update advances and wraps the offset. Render draws
 * the window from a private copy of the sprite, split into up to four regions where the window
 * crosses the image's right or bottom edge.
 */
#include "scene/TextureScroller.h"

#include "core/Transform.h"
#include "render/RenderCore.h"
#include "render/hgeSprite.h"

#include <cmath>

namespace
{

constexpr float kEpsilon = 1.1920929e-7f;

/// Wraps an offset into [0, size); 0 for a size of 0 (or less).
float Wrap(float offset, float size)
{
    // Offsets within epsilon of zero snap to 0. Otherwise, for example, an offset of -30 in an
    // image 100 wide gives an fmod of -30, plus 100 = 70.
    if (std::fabs(offset) <= kEpsilon || !(size > 0.0f))
        return 0.0f;
    float wrapped = std::fmod(offset, size);
    if (wrapped < 0.0f)
        wrapped += size;
    // A tiny negative remainder plus the size rounds to the size itself.
    return wrapped < size ? wrapped : 0.0f;
}

} // namespace

TextureScroller::TextureScroller() = default;

TextureScroller::~TextureScroller() = default;

void TextureScroller::SetSprite(const hgeSprite* sprite)
{
    if (sprite == m_source.Get())
        return;
    m_source = sprite;
    if (!sprite)
    {
        m_width = m_height = m_imageWidth = m_imageHeight = 0.0f;
        m_copy.reset();
        return;
    }
    m_width = sprite->GetWidth();
    m_height = sprite->GetHeight();
    int32_t imageWidth = 0, imageHeight = 0;
    RenderCore::GetTextureImageSize(sprite->GetTexture(), imageWidth, imageHeight);
    m_imageWidth = float(imageWidth);
    m_imageHeight = float(imageHeight);
    // Regions are set on this copy, so the source sprite's own region is not touched here.
    m_copy = std::make_unique<hgeSprite>(*sprite);
}

void TextureScroller::SetAngle(float degrees)
{
    m_angle = degrees;
    m_direction.Set(std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians));
    // Both setters rebuild the velocity from direction and speed, so they can be called in either
    // order.
    m_velocity.Set(m_direction.x * m_speed, m_direction.y * m_speed);
}

void TextureScroller::SetSpeed(float speed)
{
    m_speed = speed;
    m_velocity.Set(m_direction.x * speed, m_direction.y * speed);
}

void TextureScroller::Update(float dt)
{
    m_offset.x = Wrap(m_offset.x + m_velocity.x * dt, m_imageWidth);
    m_offset.y = Wrap(m_offset.y + m_velocity.y * dt, m_imageHeight);
}

void TextureScroller::Render(const EX::Transform& world)
{
    if (!m_copy)
        return;
    const float fx = std::floor(m_offset.x), fy = std::floor(m_offset.y);
    const float cx = std::ceil(m_offset.x + m_width), cy = std::ceil(m_offset.y + m_height);
    const bool wrapX = cx > m_imageWidth, wrapY = cy > m_imageHeight;
    const float wx = world.GetX(), wy = world.GetY(), angle = world.GetAngle();
    // The part of the window before the image's right (bottom) edge, then the part that wraps to its left (top).
    const float firstW = wrapX ? m_imageWidth - fx : m_width;
    const float firstH = wrapY ? m_imageHeight - fy : m_height;
    DrawPiece(fx, fy, firstW, firstH, wx, wy, angle);
    if (wrapX)
        DrawPiece(0.0f, fy, cx - m_imageWidth, firstH, wx + firstW, wy, angle);
    if (wrapY)
        DrawPiece(fx, 0.0f, firstW, cy - m_imageHeight, wx, wy + firstH, angle);
    if (wrapX && wrapY)
        DrawPiece(0.0f, 0.0f, cx - m_imageWidth, cy - m_imageHeight, wx + firstW, wy + firstH, angle);
}

void TextureScroller::DrawPiece(float x, float y, float w, float h, float px, float py, float angle)
{
    m_copy->SetRegion(x, y, w, h);
    // In HGE a vertical scale of 0 means the horizontal one is used, so each piece is drawn
    // unscaled.
    m_copy->DrawTransformed(px, py, angle, 1.0f, 0.0f);
}
