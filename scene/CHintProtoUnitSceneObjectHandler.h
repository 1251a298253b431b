#pragma once

#include "scene/CDefaultSceneObjectHandler.h"

// The handler of "sceneobject/hint/protounit". Loading lets the object's proto unit read the element's hint
// prototypes and keeps a comment-free copy of the element on the object; saving writes the kept children back, so
// the prototypes survive a save and restore of the scene whether or not anyone read them.
class CHintProtoUnitSceneObjectHandler : public CDefaultSceneObjectHandler
{
  public:
    std::unique_ptr<CSceneObject> Create(Name type) override;
    /// Always true (what the proto unit made of the prototypes does not matter to the scene).
    bool LoadProperties(const TiXmlElement* element, CSceneObject* object) override;
    /// A copy of every kept child element but the "transform" param, which Save has written already; false
    /// without a kept element.
    bool SaveProperties(TiXmlElement* element, CSceneObject* object) override;
};
