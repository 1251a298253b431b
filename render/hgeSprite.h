#pragma once

#include "core/LivenessFlag.h"
#include "devices/GraphicsPrimitives.h"

#include <cstdint>

/// Sets vertex `index` (0..3), all four for a negative index, nothing for 4 or more.
void QuadSetVertexPosition(Graphics::Quad& quad, float x, float y, int index);
void QuadSetVertexTexCoord(Graphics::Quad& quad, float u, float v, int index);
void QuadSetVertexZ(Graphics::Quad& quad, float z, int index);

// A rectangle of left, top, right, bottom; a new one is all zero and marked empty.
struct hgeRect
{
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    bool bClean = true;
};

// A textured quad: a region of a texture with a hot spot (the point placed on the drawing position),
// per-vertex colour and depth, a blend mode and flips. Draws through the active graphics device. Holders of a
// sprite they do not own keep it as Resources::Lent, which learns of its destruction through its liveness flag.
class hgeSprite : public LivenessTracked
{
  public:
    static constexpr float kEpsilon = 1.1920929e-7f;

    /// Texture 0 or -1 means none; coordinates then run over a 1 x 1 texture.
    hgeSprite(int32_t texture, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& other) = default;
    hgeSprite& operator=(const hgeSprite& other) = default;
    virtual ~hgeSprite() = default;

    /// Takes every field of `other`.
    void CopyFrom(const hgeSprite& other)
    {
        *this = other;
    }

    /// Draws with the hot spot on (x, y).
    void Draw(float x, float y);
    /// Rotation in radians about the hot spot; a vertical scale of 0 takes the horizontal one.
    void DrawTransformed(float x, float y, float rotation, float hscale = 1.0f, float vscale = 0.0f);
    void DrawAtPosition()
    {
        Draw(m_posX, m_posY);
    }

    /// Binds another texture, keeping the region in pixels (and any flip).
    void SetTexture(int32_t texture);
    void SetRegion(float x, float y, float w, float h);
    /// With `hotSpot` the hot spot is mirrored along the flipped axes.
    void SetFlip(bool horizontal, bool vertical, bool hotSpot = false);
    /// Values within -1..1 are fractions of the size.
    void SetAnchor(float x, float y);
    void SetHotSpot(float x, float y)
    {
        m_hotX = x, m_hotY = y;
    }
    /// Depth of vertex `index` (all four for a negative index).
    void SetZ(float z, int index = -1)
    {
        QuadSetVertexZ(m_quad, z, index);
    }
    /// Packed ARGB of vertex `index` (all four for a negative index, nothing for 4 or more).
    void SetColor(uint32_t argb, int index = -1);
    void SetBlendMode(int32_t mode)
    {
        m_quad.blend = mode;
    }
    void SetPosition(float x, float y)
    {
        m_posX = x, m_posY = y;
    }
    void SetCenter(float x, float y)
    {
        m_centerX = x, m_centerY = y;
    }

    hgeRect GetBounds(float x, float y) const;
    int32_t GetTexture() const
    {
        return m_quad.texture;
    }
    void GetRegion(float& x, float& y, float& w, float& h) const
    {
        x = m_tx, y = m_ty, w = m_width, h = m_height;
    }
    float GetWidth() const
    {
        return m_width;
    }
    float GetHeight() const
    {
        return m_height;
    }
    void GetHotSpot(float& x, float& y) const
    {
        x = m_hotX, y = m_hotY;
    }
    void GetPosition(float& x, float& y) const
    {
        x = m_posX, y = m_posY;
    }
    void GetCenter(float& x, float& y) const
    {
        x = m_centerX, y = m_centerY;
    }
    void GetFlip(bool& horizontal, bool& vertical) const
    {
        horizontal = m_flipX, vertical = m_flipY;
    }
    bool GetHotSpotFlip() const
    {
        return m_flipHotSpot;
    }
    uint32_t GetColor(int index = 0) const
    {
        return m_quad.v[index & 3].color;
    }
    float GetZ(int index = 0) const
    {
        return m_quad.v[index & 3].z;
    }
    int32_t GetBlendMode() const
    {
        return m_quad.blend;
    }
    int32_t GetTextureWidth() const
    {
        return m_texWidth;
    }
    int32_t GetTextureHeight() const
    {
        return m_texHeight;
    }
    /// The quad as last drawn (positions) or set up (coordinates, colours, depths).
    const Graphics::Quad& GetQuad() const
    {
        return m_quad;
    }

  protected:
    /// Allocated size of a texture, each at least 1; 1 and 1 without texture.
    static void TextureSizeOf(int32_t texture, int32_t& width, int32_t& height);
    /// Texture coordinates of the rectangle (x, y, w, h) in pixels on all four vertices, unflipped.
    void SetCoordinates(float x, float y, float w, float h);
    /// Applies the stored flips again to freshly computed coordinates.
    void ReapplyFlip();

    Graphics::Quad m_quad{};
    float m_tx = 0.0f, m_ty = 0.0f, m_width = 0.0f, m_height = 0.0f;
    float m_hotX = 0.0f, m_hotY = 0.0f;
    float m_posX = 0.0f, m_posY = 0.0f;
    float m_centerX = 0.0f, m_centerY = 0.0f;
    int32_t m_texWidth = 1, m_texHeight = 1;
    bool m_flipX = false, m_flipY = false, m_flipHotSpot = false;
};
