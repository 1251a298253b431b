#pragma once

#include "particles/hgexParticles.h"

class CHitBody;
class hgexParticleZoneProvider;

// "zone": particles born at random points inside an area, a hit body its provider hands out each time it
// is needed, placed about the emitter as the point lies about the centre of the area's bounds. Optionally
// the rate grows with the area: emission x sqrt(width x height / unit), so a 128 x 128 zone emits the
// description's emission with the default unit. Reads the map "emission" of the system's parameters:
// "proportional" (bool) and "proportion-unit" (float, 100..2^28).
class hgexParticleZoneEmitter : public hgexParticles::Emitter
{
  public:
    static constexpr float kDefaultProportionUnit = 16384.0f;
    static constexpr float kMinProportionUnit = 100.0f;
    static constexpr float kMaxProportionUnit = 268435456.0f;
    static constexpr int kPlacementTries = 16;

    static const StringEdict<0>& TypeName();
    hgexParticleZoneEmitter() = default;
    hgexParticleZoneEmitter(const hgexParticleZoneEmitter&) = delete;
    hgexParticleZoneEmitter& operator=(const hgexParticleZoneEmitter&) = delete;
    /// Forgets the provider (never owned).
    ~hgexParticleZoneEmitter() override;

    StringEdict<0> GetTypeName() const override
    {
        return TypeName();
    }

    /// The provider asked for the zone; not owned, may be null. It must outlive the emitter or be replaced.
    void SetZoneProvider(hgexParticleZoneProvider* provider)
    {
        m_provider = provider;
    }
    hgexParticleZoneProvider* GetZoneProvider() const
    {
        return m_provider;
    }

    /// Only when "emission" is a parameter map: "proportional" and "proportion-unit" when present (a unit
    /// that is no number is ignored), and the rate factor is computed afresh at the next rate asked.
    void ReadParams(const ParamMap& params) override;
    /// Not stopped, fewer than 512 particles, and a zone now.
    bool CanEmit(const hgexParticles::State& state) override;
    /// Up to 16 random points of the zone's bounds until one hits the zone; the emitter's own location when
    /// none does (or the zone has neither shape nor mask).
    void Emit(hgexParticles::State& state, hgeParticle& particle, float dt) override;
    /// The description's emission, times the rate factor when proportional. The factor is computed once,
    /// from the first zone whose bounds are more than a point, and kept until the settings are read again.
    float GetEmissionRate(const hgexParticles::State& state) override;

    bool IsProportional() const
    {
        return m_proportional;
    }
    float GetProportionUnit() const
    {
        return m_proportionUnit;
    }
    float GetRateFactor() const
    {
        return m_rateFactor;
    }
    bool IsRateFactorStale() const
    {
        return m_rateFactorStale;
    }

  private:
    CHitBody* Zone() const;

    hgexParticleZoneProvider* m_provider = nullptr; // not owned
    bool m_proportional = false;
    bool m_rateFactorStale = true;
    float m_proportionUnit = kDefaultProportionUnit;
    float m_rateFactor = 1.0f;
};
