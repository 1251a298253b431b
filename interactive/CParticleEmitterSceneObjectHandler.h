#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/particlesystem/emitter": the common renderable keys, then "particle" (required) and "startfire".
class CParticleEmitterSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
