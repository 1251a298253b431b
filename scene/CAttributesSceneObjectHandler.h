#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// "sceneobject/attributes": "storage" ("scene" or "settings"), "section", "variable", "shared", "readonly" and the
// "attributes" param holding the values as typed "param" children. With settings storage the section's values win
// at load, and saving the scene stores the values into the section (unless read-only).
class CAttributesSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
