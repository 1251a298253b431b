#pragma once

#include "core/StringEdict.h"

class CSceneObject;
class TiXmlElement;

// What the two particle emitter handlers share.
namespace ParticleEmitterProperties
{

/// The required "particle" resource name; false, with a warning naming the object, when it is missing or empty.
bool ReadParticle(const TiXmlElement* element, const CSceneObject& object, ResourceName& particle);
/// "particle" and "startfire".
bool WriteParticle(TiXmlElement* element, ResourceName particle, bool startFire);

Name StartFireKey();

} // namespace ParticleEmitterProperties
