#pragma once

#include "particles/hgexParticles.h"

// "standard": ages the particles (those past their life span die, the last one taking the freed slot),
// then moves them with their radial and tangential acceleration about the emitter and their gravity, and
// changes spin, size and colour (each channel kept within 0..1).
class hgexParticleStandardBehavior : public hgexParticles::Behavior
{
  public:
    static const StringEdict<0>& TypeName();
    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    void Update(hgexParticles::State& state, float dt) override;
};
