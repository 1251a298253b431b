#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/particlesystemx/emitter": the common renderable keys, then "particle" (required), "zone-provider"
// ("own", "trigger" or "component"), "zone" (the own zone's hit-body description as "param" children),
// "zone-trigger", "zone-component", "zone-emitter", "startfire" and "trail". The system is made last, so that the
// zone settings take effect with it. Saving writes "particle", "startfire", "trail", "zone-provider", "zone" (with
// an own zone), "zone-trigger", "zone-component", "zone-emitter".
class CParticleXEmitterSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
