#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/sprite": the common renderable keys, then "instance" (bool) and "sprite" (resource name).
class CSpriteHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
