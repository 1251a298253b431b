#pragma once

#include "text/CFontContextConsumer.h"

#include <cstdint>

namespace hgexFonts
{

// What text is drawn with: a packed ARGB colour, a blend mode and a depth.
class TextStyle
{
  public:
    static constexpr uint32_t kDefaultColor = 0xFFFFFFFFu;
    static constexpr int32_t kDefaultBlend = 18;
    static constexpr float kDefaultDepth = 0.5f;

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
    uint32_t m_color = kDefaultColor;
    int32_t m_blend = kDefaultBlend;
    float m_depth = kDefaultDepth;
};

// A renderer's drawing attributes. The font's plain renderer only carries its defaults (texts take them
// when they get the font); drawing goes through the extended renderer.
class CTextRenderer : public CFontParamsConsumer, public TextStyle
{
};

} // namespace hgexFonts
