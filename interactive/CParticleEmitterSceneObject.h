#pragma once

#include "interactive/ParticleEmitterSceneObjectBase.h"
#include "particles/hgeParticleSystem.h"

#include <boost/intrusive_ptr.hpp>

// "sceneobject/particlesystem/emitter": a copy of a classic particle system ("particle" resource) simulated in the
// object's own frame and drawn moved to the object's world position and scaled by the mean of its world scale
// (its angle plays no part). Without a system (no such resource) it draws nothing and ignores the particle
// operations. Main thread.
class CParticleEmitterSceneObject : public ParticleEmitterSceneObjectBase<boost::intrusive_ptr<hgeParticleSystem>>
{
  public:
    static Name TypeKey();

    CParticleEmitterSceneObject();
    ~CParticleEmitterSceneObject() override;

    void OnUpdate(float dt) override;
    void RenderContent() override;

    /// Copies the system of the ready "particle" resource of that name, replacing the current one and its
    /// particles; none when there is no such resource. Nothing when it is the name held.
    void SetParticle(ResourceName name);

    /// Stops, puts the emitter at (x, y) of the object's frame and fires.
    void FireAt(float x, float y);
    void MoveTo(float x, float y);

  protected:
    void OnTransformChanged() override;

  private:
    /// The system's draw offset and scale from the world transform.
    void Place();
};
