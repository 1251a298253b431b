#pragma once

// Drawing helpers of the game's golden-image tests: a display object that draws through a function at its layer,
// and a flat or shaded quad without a texture for the scene behind the panels.
#include "render/CDisplayObject.h"
#include "render/RenderCore.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace GoldenDraw
{

/// A display object at `index` whose drawing is `draw`.
class Layer : public CDisplayObject
{
  public:
    Layer(int32_t index, std::function<void()> draw) : CDisplayObject(index), m_draw(std::move(draw))
    {
    }
    void Render() override
    {
        m_draw();
    }

  private:
    std::function<void()> m_draw;
};

/// An untextured quad over (x0, y0)-(x1, y1) with one colour (ARGB) per corner: top left, top right, bottom right,
/// bottom left.
inline void Shade(float x0, float y0, float x1, float y1, uint32_t tl, uint32_t tr, uint32_t br, uint32_t bl)
{
    Graphics::Quad quad{};
    quad.texture = -1;
    quad.blend = Graphics::BlendDefault;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const uint32_t colours[4] = {tl, tr, br, bl};
    for (int i = 0; i < 4; ++i)
        quad.v[i] = Graphics::Vertex{xs[i], ys[i], 0.5f, colours[i], 0.0f, 0.0f};
    RenderCore::DrawQuad(quad);
}

/// A quad shaded from `top` down to `bottom`.
inline void Shade(float x0, float y0, float x1, float y1, uint32_t top, uint32_t bottom)
{
    Shade(x0, y0, x1, y1, top, top, bottom, bottom);
}

} // namespace GoldenDraw
