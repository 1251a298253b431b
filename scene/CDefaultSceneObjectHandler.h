#pragma once

#include "scene/CGenericObjectHandler.h"
#include "scene/CSceneObject.h"

// The base of every scene-object handler: reads and writes what all scene objects share ("name", "guid" and the
// "transform" param) around the type's own properties, and registers what it loaded with the current scene.
// Types implement Create, LoadProperties and SaveProperties.
class CDefaultSceneObjectHandler : public CGenericObjectHandler<CSceneObject>
{
  public:
    /// GUID (an unreadable one is ignored with a warning), name and transform, the type's properties, then
    /// registration with the scene manager's current registry (queued while it iterates).
    bool Load(const TiXmlElement* element, CSceneObject* object) override;
    /// "name", "guid", the "transform" param (scale included when not 1), then the type's properties.
    bool Save(TiXmlElement* element, CSceneObject* object) override;
};
