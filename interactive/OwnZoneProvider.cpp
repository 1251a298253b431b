/*
 * Resolves the zone by asking the owning extended emitter for its own hit body.
 */
#include "interactive/OwnZoneProvider.h"

#include "interactive/CParticleXEmitterSceneObject.h"

OwnZoneProvider::OwnZoneProvider(CParticleXEmitterSceneObject* emitter)
    : SceneObjectZoneProviderProxy(emitter), m_emitter(emitter)
{
}

CHitBody* OwnZoneProvider::ResolveZone()
{
    return m_emitter->GetZone();
}
