#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/studiomodel": the common renderable keys, then "model", the resource name of the model document,
// which must load. Saving writes "model" back.
class CStudioModelSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
