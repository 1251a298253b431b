/*
 * Loads and saves the classic emitter. The common renderable keys come first. Then comes the
 * particle name, which must read for the load to succeed, and an optional "startfire" flag that
 * changes the object only when present. Saving writes the renderable part, then the particle name
 * together with the start-fire flag.
 */
#include "interactive/CParticleEmitterSceneObjectHandler.h"

#include "core/ParamReaders.h"
#include "interactive/CParticleEmitterSceneObject.h"
#include "interactive/ParticleEmitterProperties.h"

std::unique_ptr<CSceneObject> CParticleEmitterSceneObjectHandler::Create(Name)
{
    return std::make_unique<CParticleEmitterSceneObject>();
}

bool CParticleEmitterSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* emitter = dynamic_cast<CParticleEmitterSceneObject*>(object);
    ResourceName particle;
    if (!emitter || !LoadRenderable(element, object) ||
        !ParticleEmitterProperties::ReadParticle(element, *object, particle))
        return false;
    emitter->SetParticle(particle);
    bool startFire = false;
    if (ReadParamBool(ParticleEmitterProperties::StartFireKey(), element, startFire))
        emitter->SetStartFire(startFire);
    return true;
}

bool CParticleEmitterSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* emitter = dynamic_cast<CParticleEmitterSceneObject*>(object);
    return emitter && SaveRenderable(element, object) &&
           ParticleEmitterProperties::WriteParticle(element, emitter->GetParticle(), emitter->GetStartFire());
}
