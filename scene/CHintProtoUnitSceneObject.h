#pragma once

#include "scene/CHintProtoUnit.h"
#include "scene/CSceneObject.h"

// A scene object that carries hint prototypes ("sceneobject/hint/protounit"); they leave the storage with it.
class CHintProtoUnitSceneObject : public CSceneObject, public CHintProtoUnit
{
  public:
    /// "sceneobject/hint/protounit".
    static Name TypeKey();

    CHintProtoUnitSceneObject();
};
