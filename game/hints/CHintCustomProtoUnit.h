#pragma once

#include "game/hints/CHintProtoStorage.h"
#include "scene/CHintProtoUnit.h"
#include "scene/CSceneObject.h"

class CParams;

// A proto unit that scripts fill one prototype at a time from parameter maps ("id", "base" and the prototype's
// keys). Its prototypes leave the storage with it.
class CHintCustomProtoUnit : public CHintProtoUnit
{
  public:
    CHintCustomProtoUnit() = default;
    ~CHintCustomProtoUnit() override = default;

    /// Loads one prototype into the storage; true when it was added (and is recorded as this unit's).
    bool LoadPrototype(const CParams& params);
    bool LoadPrototype(const ParamMap& params);

  private:
    CHintCustomProtoLoader m_loader;
};

// "sceneobject/hint/protounit/custom": made by scripts, never read from a scene document.
class CHintCustomProtoUnitSceneObject : public CSceneObject, public CHintCustomProtoUnit
{
  public:
    static Name TypeKey();

    CHintCustomProtoUnitSceneObject();
};
