#pragma once

#include "render/hgexBaseText.h"

struct hgeRect;

// The text object every widget, scene object and game panel shows text with: a laid-out string drawn
// with a colour, blend mode and depth into a rectangle, by its text and line alignments.
class hgexText : public hgexBaseText
{
  public:
    /// Also takes the font's default colour, blend mode and depth (from its plain renderer).
    void SetFont(hgexBaseFont* font) override;
    hgexBaseFont* GetFont() const
    {
        return GetBaseFont();
    }

    /// Lays the text out in the rectangle's size (the box) and draws it there; nothing without a font.
    void Render(const hgeRect& rect);
    /// The same turned by `angle` radians about the text block's centre.
    void RenderRotated(const hgeRect& rect, float angle);
    void RenderInRect(float x, float y, float width, float height);

    /// Packed ARGB.
    uint32_t GetColor() const
    {
        return m_color;
    }
    void SetColor(uint32_t argb)
    {
        m_color = argb;
    }
    int32_t GetBlendMode() const
    {
        return m_blend;
    }
    void SetBlendMode(int32_t blend)
    {
        m_blend = blend;
    }
    float GetDepth() const
    {
        return m_depth;
    }
    void SetDepth(float depth)
    {
        m_depth = depth;
    }

  private:
    uint32_t m_color = 0xFFFFFFFFu;
    int32_t m_blend = 18;
    float m_depth = 0.5f;
};
