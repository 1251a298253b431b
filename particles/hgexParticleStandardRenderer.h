#pragma once

#include "particles/hgexParticles.h"

// "standard": every live particle, last to first, drawn with the description's sprite in the particle's
// colour, turned by its spin and scaled by its size; the sprite's own colour is put back afterwards.
class hgexParticleStandardRenderer : public hgexParticles::Renderer
{
  public:
    static const StringEdict<0>& TypeName();
    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    void Render(const hgexParticles::State& state) override;
};
