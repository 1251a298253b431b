#pragma once

#include "render/hgeParticleSystem.h"
#include "scene/CRenderableSceneObject.h"

#include <boost/intrusive_ptr.hpp>

// "sceneobject/particlesystem/emitter": a copy of a classic particle system ("particle" resource) simulated in the
// object's own frame and drawn moved to the object's world position and scaled by the mean of its world scale
// (its angle plays no part). Without a system (no such resource) it draws nothing and ignores the particle
// operations. Main thread.
class CParticleEmitterSceneObject : public CRenderableSceneObject
{
  public:
    static Name TypeKey();

    CParticleEmitterSceneObject();
    ~CParticleEmitterSceneObject() override;

    /// Attaches to the render layer (unless a slave), then fires when "startfire" is set.
    void OnRegistered() override;
    void OnUpdate(float dt) override;
    void RenderContent() override;

    /// Copies the system of the ready "particle" resource of that name, replacing the current one and its
    /// particles; none when there is no such resource. Nothing when it is the name held.
    void SetParticle(ResourceName name);
    ResourceName GetParticle() const
    {
        return m_particle;
    }
    hgeParticleSystem* GetSystem() const
    {
        return m_system.get();
    }

    void Fire();
    /// Stops emitting; live particles go on until they die.
    void Stop();
    /// Stops, puts the emitter at (x, y) of the object's frame and fires.
    void FireAt(float x, float y);
    void MoveTo(float x, float y);
    uint32_t GetParticlesAlive() const;

    bool GetStartFire() const
    {
        return m_startFire;
    }
    void SetStartFire(bool on)
    {
        m_startFire = on;
    }

  protected:
    void OnTransformChanged() override;

  private:
    /// The system's draw offset and scale from the world transform.
    void Place();

    boost::intrusive_ptr<hgeParticleSystem> m_system;
    ResourceName m_particle;
    bool m_startFire = false;
};
