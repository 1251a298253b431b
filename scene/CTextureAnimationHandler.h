#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/animation/texture": the common renderable keys, then "sprite" (resource name), "angle" (degrees)
// and "speed" (pixels per second).
class CTextureAnimationHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
