/*
 * Ages every live particle, kills those past their life span, then moves the survivors and keeps
 * their colour within range.
 */
#include "particles/hgexParticleStandardBehavior.h"

const StringEdict<0>& hgexParticleStandardBehavior::TypeName()
{
    static const StringEdict<0> s_name("standard");
    return s_name;
}

void hgexParticleStandardBehavior::Update(hgexParticles::State& state, float dt)
{
    for (uint32_t i = state.count; i-- > 0;)
    {
        hgeParticle& particle = state.particles[i];
        particle.age += dt;
        if (particle.age >= particle.terminalAge)
        {
            // Walking backward, the last particle moved into the freed slot was already aged this
            // pass, so none is aged twice or skipped.
            --state.count;
            if (i != state.count)
                particle = state.particles[state.count];
        }
    }
    for (uint32_t i = state.count; i-- > 0;)
    {
        hgeParticle& particle = state.particles[i];
        ParticleMotion::Move(particle, state.location, dt);
        ParticleMotion::ClampColor(particle);
    }
}
