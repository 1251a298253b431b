#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/animation": the common renderable keys, then "autoplay" (bool) and "animation" (resource name).
class CAnimationHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
