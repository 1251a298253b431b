#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// "sceneobject/aggregate": "expendable" (bool) and the first "component" element, read into the object's tree
// (the root gets its parameters after every descendant) and kept as read (comments removed) to be written back
// by every save, followed by "expendable". Further "component" elements are neither read nor kept.
class CAggregateSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
