#pragma once

#include "interactive/SceneObjectZoneProviderProxy.h"

class CParticleXEmitterSceneObject;

// The zone of an extended particle emitter's own "zone" hit body.
class OwnZoneProvider : public SceneObjectZoneProviderProxy
{
  public:
    /// `emitter` owns the provider.
    explicit OwnZoneProvider(CParticleXEmitterSceneObject* emitter);

  protected:
    CHitBody* ResolveZone() override;

  private:
    CParticleXEmitterSceneObject* m_emitter; // the owner
};
