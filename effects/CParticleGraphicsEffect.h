#pragma once

#include "effects/CGraphicsEffect.h"
#include "particles/hgeParticleManager.h"

// Classic particle systems that follow the effect's node: whenever the node moved, every system (and every
// system spawned later) is drawn offset to the node's world position. Finished when no system is left.
class CParticleGraphicsEffect : public CGraphicsEffect
{
  public:
    using CGraphicsEffect::CGraphicsEffect;

    bool IsFinished() const override
    {
        return m_particles.GetCount() == 0;
    }
    /// Updates every system and drops those that ended.
    void Update(float dt) override;
    /// Draws every live particle of every system.
    void Render() override;

    /// Nothing here.
    virtual void Start();
    /// Nothing here.
    virtual void Stop();

    hgeParticleManager& GetParticles()
    {
        return m_particles;
    }

  protected:
    /// Moves every system to the node's world position.
    void OnTransformChanged() override;

    hgeParticleManager m_particles;
};
