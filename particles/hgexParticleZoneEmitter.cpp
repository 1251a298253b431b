/*
 * Places each new particle at a random point inside a hit body asked fresh from the provider on
 * every use, offset from the emitter's location as that point lies from the centre of the body's
 * bounds, and can scale the emission rate with the size of those bounds. ReadParams sets the
 * proportional options and marks the rate factor stale, and GetEmissionRate recomputes the factor
 * once a zone with non-empty bounds is available.
 */
#include "particles/hgexParticleZoneEmitter.h"

#include "core/CParamValue.h"
#include "core/Random.h"
#include "particles/ParticleDescription.h"
#include "particles/hgexParticleZoneProvider.h"
#include "render/CHitBody.h"

#include <algorithm>
#include <cmath>

const StringEdict<0>& hgexParticleZoneEmitter::TypeName()
{
    static const StringEdict<0> s_name("zone");
    return s_name;
}

hgexParticleZoneEmitter::~hgexParticleZoneEmitter()
{
    // The provider is not owned, so it is only cleared here, never deleted.
    m_provider = nullptr;
}

CHitBody* hgexParticleZoneEmitter::Zone() const
{
    // Asked anew on every call, so the provider may hand out a different body, or null, between
    // calls.
    return m_provider ? m_provider->GetZone() : nullptr;
}

void hgexParticleZoneEmitter::ReadParams(const ParamMap& params)
{
    auto found = params.find(Name("emission"));
    // A missing or non-map "emission" entry leaves every setting and the stale flag as they were.
    const ParamMap* emission = found == params.end() ? nullptr : found->second.TryGet<ParamMap>();
    if (!emission)
        return;
    auto proportional = emission->find(Name("proportional"));
    if (proportional != emission->end())
        if (const bool* value = proportional->second.TryGet<bool>())
            m_proportional = *value;
    auto unit = emission->find(Name("proportion-unit"));
    if (unit != emission->end())
        if (const float* value = unit->second.TryGet<float>(); value && !std::isnan(*value))
            m_proportionUnit = std::clamp(*value, kMinProportionUnit, kMaxProportionUnit);
    m_rateFactorStale = true;
}

bool hgexParticleZoneEmitter::CanEmit(const hgexParticles::State& state)
{
    return state.age != hgexParticles::kStopped && state.count < hgexParticles::kMaxParticles && Zone() != nullptr;
}

float hgexParticleZoneEmitter::GetEmissionRate(const hgexParticles::State& state)
{
    const float emission = float(state.description->emission);
    if (!m_proportional)
        return emission;
    if (m_rateFactorStale)
    {
        // Until a zone of some extent turns up, the rate is the plain emission and the next call tries again.
        m_rateFactor = 1.0f;
        if (CHitBody* zone = Zone())
        {
            const Box2<float> bounds = zone->GetBounds();
            if (!bounds.IsEmpty())
            {
                // With the default unit of 16384, bounds of 256 x 256 give sqrt(65536 / 16384) =
                // 2, doubling the emission, and 64 x 64 give 0.5.
                m_rateFactor = std::sqrt(bounds.GetWidth() * bounds.GetHeight() / m_proportionUnit);
                m_rateFactorStale = false;
            }
        }
    }
    return emission * m_rateFactor;
}

void hgexParticleZoneEmitter::Emit(hgexParticles::State& state, hgeParticle& particle, float)
{
    particle.location = state.location;
    if (CHitBody* zone = Zone())
    {
        const Box2<float> bounds = zone->GetBounds();
        const Vector2<float> centre = bounds.GetCenter();
        for (int attempt = 0; attempt < kPlacementTries; ++attempt)
        {
            const float x = bounds.min.x + Random::Fraction() * bounds.GetWidth();
            const float y = bounds.min.y + Random::Fraction() * bounds.GetHeight();
            if (!zone->IsEmpty() && zone->TestPoint(x, y))
            {
                // With bounds (0,0)-(100,50) the centre is (50,25), so a hit at (80,10) places the
                // particle at the emitter's location plus (30,-15).
                particle.location = state.location + (Vector2<float>(x, y) - centre);
                break;
            }
        }
    }
    // Runs after the location is final, and gets both the previous and the current emitter
    // location.
    ParticleMotion::Initialize(particle, *state.description, state.previousLocation, state.location);
}
