/*
 * A zone provider that hands back the emitter's current zone whenever it is resolved.
 */
#include "scene/extended/OwnZoneProvider.h"

#include "scene/extended/CParticleXEmitterSceneObject.h"

OwnZoneProvider::OwnZoneProvider(CParticleXEmitterSceneObject* emitter)
    : SceneObjectZoneProviderProxy(emitter), m_emitter(emitter)
{
}

CHitBody* OwnZoneProvider::ResolveZone()
{
    return m_emitter->GetZone();
}
