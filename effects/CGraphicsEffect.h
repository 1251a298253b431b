#pragma once

#include "effects/CEffect.h"

// An effect that draws: renderable, so the effect manager keeps its display part in its render layer while it
// holds it. Drawing goes through the render layer (sprites, particles, RenderCore quads).
class CGraphicsEffect : public CEffect
{
  public:
    CGraphicsEffect() = default;
    explicit CGraphicsEffect(int32_t layerIndex) : CEffect(layerIndex)
    {
    }

    bool IsRenderable() const override
    {
        return true;
    }
};
