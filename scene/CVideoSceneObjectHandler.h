#pragma once

#include "scene/CRenderableHandler.h"

// "sceneobject/video": the common renderable keys, then "filepath", "view-last-frame", "fullscreen", "center",
// "proportional".
class CVideoSceneObjectHandler : public CRenderableHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
