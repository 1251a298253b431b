/*
 * Two emitters that share the standard gate and rate and differ only in where a newborn starts
 * before the description sets the rest of it.
 */
#include "particles/hgexParticleStandardEmitter.h"

#include "particles/ParticleDescription.h"

const StringEdict<0>& hgexParticleStandardEmitter::TypeName()
{
    static const StringEdict<0> s_name("standard");
    return s_name;
}

bool hgexParticleStandardEmitter::CanEmit(const hgexParticles::State& state)
{
    // A stopped system, or one already holding kMaxParticles particles, emits nothing, whatever
    // residue is due.
    return state.age != hgexParticles::kStopped && state.count < hgexParticles::kMaxParticles;
}

void hgexParticleStandardEmitter::Emit(hgexParticles::State& state, hgeParticle& particle, float)
{
    // The newborn lands along the path from the last to the current emitter location, so a moving
    // emitter leaves a trail rather than a clump.
    ParticleMotion::PlaceOnPath(particle, state.previousLocation, state.location);
    ParticleMotion::Initialize(particle, *state.description, state.previousLocation, state.location);
}

float hgexParticleStandardEmitter::GetEmissionRate(const hgexParticles::State& state)
{
    return float(state.description->emission);
}

const StringEdict<0>& hgexParticlePointEmitter::TypeName()
{
    static const StringEdict<0> s_name("point");
    return s_name;
}

void hgexParticlePointEmitter::Emit(hgexParticles::State& state, hgeParticle& particle, float)
{
    particle.location = state.location;
    ParticleMotion::Initialize(particle, *state.description, state.previousLocation, state.location);
}
