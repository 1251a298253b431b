#pragma once

#include "core/Vector2.h"
#include "resources/Lent.h"

#include <memory>

class hgeSprite;
namespace EX
{
class Transform;
}

// Scrolls the image of a sprite's texture endlessly in one direction: a window of the sprite's region size moves
// over the image at a speed along an angle, wrapping at the image's edges, and is drawn as up to four pieces. It
// draws a private copy of the sprite, so the copy keeps the resource sprite's colour, depth and blend mode.
class TextureScroller
{
  public:
    static constexpr float kDefaultSpeed = 32.0f;

    TextureScroller();
    ~TextureScroller();
    TextureScroller(const TextureScroller&) = delete;
    TextureScroller& operator=(const TextureScroller&) = delete;

    /// Takes the sprite's region size, its texture's image size (before padding) and a copy of it; null drops the
    /// copy and zeroes the sizes. The sprite is not kept beyond the comparison with the next one.
    void SetSprite(const hgeSprite* sprite);
    /// The direction of travel in degrees: 0 moves the window to the right, 90 downwards.
    void SetAngle(float degrees);
    /// Pixels per second.
    void SetSpeed(float speed);
    /// Moves the window by the velocity times dt (seconds) and wraps it into [0, image size) on each axis; the
    /// offset stays 0 on an axis whose image size is 0.
    void Update(float dt);
    /// Draws the window with its top-left corner at the world position, turned by the world angle, unscaled:
    /// one piece, or two or four while the window straddles the image's edges.
    void Render(const EX::Transform& world);

    float GetAngle() const
    {
        return m_angle;
    }
    float GetSpeed() const
    {
        return m_speed;
    }
    const Vector2<float>& GetOffset() const
    {
        return m_offset;
    }
    void SetOffset(const Vector2<float>& offset)
    {
        m_offset = offset;
    }
    const Vector2<float>& GetVelocity() const
    {
        return m_velocity;
    }
    float GetImageWidth() const
    {
        return m_imageWidth;
    }
    float GetImageHeight() const
    {
        return m_imageHeight;
    }
    /// The drawn copy, or null.
    hgeSprite* GetCopy() const
    {
        return m_copy.get();
    }

  private:
    void DrawPiece(float x, float y, float w, float h, float px, float py, float angle);

    Resources::Lent<const hgeSprite> m_source; // compared only, never used
    std::unique_ptr<hgeSprite> m_copy;
    float m_width = 0.0f, m_height = 0.0f;
    float m_imageWidth = 0.0f, m_imageHeight = 0.0f;
    float m_speed = kDefaultSpeed;
    float m_angle = 0.0f;
    Vector2<float> m_offset{0.0f, 0.0f};
    Vector2<float> m_direction{1.0f, 0.0f};
    Vector2<float> m_velocity{kDefaultSpeed, 0.0f};
};
