#pragma once

#include "core/LivenessFlag.h"
#include "core/StringEdict.h"
#include "effects/CGraphicsEffect.h"
#include "particles/hgexParticleZoneProvider.h"

#include <memory>

class CHitBody;
namespace hgexParticles
{
class System;
}

// One particle layer of the highlight hint (clouds, stars or the flash): a copy of a particle resource whose
// particles are born within the target's hit body, started at the body's centre. Finished when it has no system
// or its system has no live particle, so one whose resource is missing goes at its first tick. The zone is watched:
// a body destroyed while the effect runs gives no zone from then on.
class CNewHighlightObjectHintEffect : public CGraphicsEffect, public hgexParticleZoneProvider
{
  public:
    CNewHighlightObjectHintEffect();
    ~CNewHighlightObjectHintEffect() override;

    bool IsFinished() const override;
    bool IsRenderable() const override
    {
        return true;
    }
    void Update(float dt) override;
    void Render() override;

    /// Makes the system from the resource and fires it; without the resource the effect stays empty.
    void Start();
    /// Ends the emission; live particles play out.
    void Stop();

    CHitBody* GetZone() override;

    void SetResource(ResourceName name)
    {
        resource = name;
    }
    ResourceName GetResource() const
    {
        return resource;
    }
    /// The body particles are born in; not owned, may be null.
    void SetZone(CHitBody* body);
    hgexParticles::System* GetSystem() const
    {
        return system.get();
    }

  private:
    ResourceName resource;
    CHitBody* zone = nullptr; // not owned; valid while m_zoneFlag reads alive
    LivenessFlagPtr m_zoneFlag;
    std::unique_ptr<hgexParticles::System> system;
};
