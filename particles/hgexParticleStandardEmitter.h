#pragma once

#include "particles/hgexParticles.h"

// "standard": particles spread along the path the emitter travelled since the last update, at the
// description's emission rate, while the system runs and has room.
class hgexParticleStandardEmitter : public hgexParticles::Emitter
{
  public:
    static const StringEdict<0>& TypeName();
    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    /// Not stopped and fewer than 512 particles.
    bool CanEmit(const hgexParticles::State& state) override;
    void Emit(hgexParticles::State& state, hgeParticle& particle, float dt) override;
    /// The description's emission.
    float GetEmissionRate(const hgexParticles::State& state) override;
};

// "point": as "standard", every particle born exactly at the emitter.
class hgexParticlePointEmitter : public hgexParticleStandardEmitter
{
  public:
    static const StringEdict<0>& TypeName();
    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    void Emit(hgexParticles::State& state, hgeParticle& particle, float dt) override;
};
