/*
 * Reads and writes the particle resource and start-fire flag of particle emitters in scene
 * documents; each key is a function-local static built once.
 */
#include "interactive/ParticleEmitterProperties.h"

#include "core/Log.h"
#include "core/ParamReaders.h"
#include "core/XmlAttributes.h"
#include "scene/CSceneObject.h"

namespace ParticleEmitterProperties
{

namespace
{

Name ParticleKey()
{
    static const Name s_key("particle");
    return s_key;
}

} // namespace

Name StartFireKey()
{
    static const Name s_key("startfire");
    return s_key;
}

bool ReadParticle(const TiXmlElement* element, const CSceneObject& object, ResourceName& particle)
{
    ResourceName read;
    // An empty resource counts as missing: the caller's value stays as it was, a warning naming
    // the object is logged and false is returned.
    if (ReadParamResource(ParticleKey(), element, read) && !read.Empty())
    {
        particle = read;
        return true;
    }
    LogPrint(LOG_WARN, "sceneobject.particlesystem", "Particle emitter \"%s\" has no \"particle\": not loaded",
             object.GetName().str().c_str());
    return false;
}

bool WriteParticle(TiXmlElement* element, ResourceName particle, bool startFire)
{
    // When the resource cannot be written, the start-fire param is not written either.
    return WriteParamResource(element, ParticleKey(), particle) &&
           WriteParamBool(XmlObtainParamElement(element, StartFireKey()), "value", startFire);
}

} // namespace ParticleEmitterProperties
