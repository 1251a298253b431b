#pragma once

#include "scene/CActiveSceneObjectHandler.h"

// "sceneobject/mouseshake": the common active keys with "hitbody" (a body handed to the object is discarded), then
// "onactivate" (the function's name, as text), "time", "magnitude", "threshold" (degrees) and "sensitivity", each
// passed to the detector's setter when read; saving writes the detector's stored values.
class CMouseShakeSceneObjectHandler : public CActiveSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;

  protected:
    bool LoadActiveObjectProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveActiveObjectProperties(TiXmlElement* element, CSceneObject* object) override;
};
