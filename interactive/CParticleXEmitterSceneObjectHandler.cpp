/*
 * Reads and writes the particle-X emitter's document keys. Loading fails unless the object is that
 * emitter and both the renderable keys and the particle resource read, and the particle is applied
 * only after all zone keys. Saving writes the particle and start flag first, then the rest, and
 * reports failure once any write fails. The zone provider kind travels as a word whose index in
 * kProviderWords is the kind number.
 */
#include "interactive/CParticleXEmitterSceneObjectHandler.h"

#include "core/CParamValue.h"
#include "core/ParamReaders.h"
#include "core/ParamXml.h"
#include "core/XmlAttributes.h"
#include "interactive/CParticleXEmitterSceneObject.h"
#include "interactive/ParticleEmitterProperties.h"
#include "render/CHitBody.h"

#include <cstring>
#include <iterator>

namespace
{

// Param keys built once, on first use through K(), so every call shares the same Name objects.
struct Keys
{
    Name trail{"trail"};
    Name zoneProvider{"zone-provider"};
    Name zone{"zone"};
    Name zoneTrigger{"zone-trigger"};
    Name zoneComponent{"zone-component"};
    Name zoneEmitter{"zone-emitter"};
};

const Keys& K()
{
    static const Keys s_keys;
    return s_keys;
}

// The words of the provider kinds, by kind.
const char* const kProviderWords[] = {"own", "trigger", "component"};

// The emitter gets a new hit body only when a "zone" param exists, its children read into a
// ParamMap and that map is non-empty; otherwise the emitter's current zone is left as it was.
void ReadZone(const TiXmlElement* element, CParticleXEmitterSceneObject& emitter)
{
    const TiXmlElement* param = XmlFindParamElement(element, K().zone);
    ParamMap description;
    if (!param || !ReadParamsElement(param, description) || description.empty())
        return;
    auto zone = std::make_unique<CHitBody>();
    zone->Read(description);
    emitter.SetZone(std::move(zone));
}

} // namespace

std::unique_ptr<CSceneObject> CParticleXEmitterSceneObjectHandler::Create(Name)
{
    return std::make_unique<CParticleXEmitterSceneObject>();
}

bool CParticleXEmitterSceneObjectHandler::LoadProperties(const TiXmlElement* element, CSceneObject* object)
{
    auto* emitter = dynamic_cast<CParticleXEmitterSceneObject*>(object);
    ResourceName particle;
    // The particle is read into a local and set only at the end, so a missing or unreadable
    // particle fails the load before any zone setting is changed.
    if (!emitter || !LoadRenderable(element, object) ||
        !ParticleEmitterProperties::ReadParticle(element, *object, particle))
        return false;
    Name name;
    // The word is matched against kProviderWords and its index becomes the kind, e.g. "trigger"
    // gives 1; an unknown word sets nothing and keeps the emitter's kind.
    if (ReadParamName(K().zoneProvider, element, name))
        for (int32_t kind = 0; kind < int32_t(std::size(kProviderWords)); ++kind)
            if (std::strcmp(name.c_str(), kProviderWords[kind]) == 0)
                emitter->SetZoneProviderKind(kind);
    ReadZone(element, *emitter);
    if (ReadParamName(K().zoneTrigger, element, name))
        emitter->SetZoneTrigger(name);
    if (ReadParamName(K().zoneComponent, element, name))
        emitter->SetZoneComponent(name);
    bool on = false;
    if (ReadParamBool(K().zoneEmitter, element, on))
        emitter->SetZoneEmitter(on);
    if (ReadParamBool(ParticleEmitterProperties::StartFireKey(), element, on))
        emitter->SetStartFire(on);
    if (ReadParamBool(K().trail, element, on))
        emitter->SetTrail(on);
    emitter->SetParticle(particle);
    return true;
}

bool CParticleXEmitterSceneObjectHandler::SaveProperties(TiXmlElement* element, CSceneObject* object)
{
    auto* emitter = dynamic_cast<CParticleXEmitterSceneObject*>(object);
    if (!emitter || !SaveRenderable(element, object) ||
        !ParticleEmitterProperties::WriteParticle(element, emitter->GetParticle(), emitter->GetStartFire()))
        return false;
    auto param = [element](Name key) { return XmlObtainParamElement(element, key); };
    bool written = WriteParamBool(param(K().trail), "value", emitter->GetTrail());
    const int32_t kind = emitter->GetZoneProviderKind();
    // A kind outside the word table, such as -1, writes no "zone-provider" key. Once `written` is
    // false, each later `&&` skips its write entirely, so keys after a failure are not written at
    // all.
    if (kind >= 0 && kind < int32_t(std::size(kProviderWords)))
        written = written && WriteParamText(param(K().zoneProvider), "value", kProviderWords[kind]);
    if (CHitBody* zone = emitter->GetZone())
    {
        ParamMap description;
        zone->Write(description);
        written = written && WriteParamsElement(param(K().zone), description);
    }
    return written && WriteParamName(element, K().zoneTrigger, emitter->GetZoneTrigger()) &&
           WriteParamName(element, K().zoneComponent, emitter->GetZoneComponent()) &&
           WriteParamBool(param(K().zoneEmitter), "value", emitter->GetZoneEmitter());
}
