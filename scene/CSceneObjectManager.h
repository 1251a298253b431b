#pragma once

#include "scene/CGenericObjectManager.h"
#include "scene/CSceneObject.h"

#include <set>

// The registry of a scene context: it owns its registered objects. Registration sets the registered flag and runs
// the object's OnRegistered; unregistration runs OnUnregistered, clears the registered and removal-requested flags
// and deletes the object unless it is eternal or engine code owns it. Destroying the registry unregisters (and so
// deletes) everything.
class CSceneObjectManager : public CGenericObjectManager<CSceneObject>
{
  public:
    CSceneObjectManager() = default;
    ~CSceneObjectManager() override;

  protected:
    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;
};

/// The registered object of that name whose type key is in the set: any type for an empty set; null for the empty
/// name.
CSceneObject* FindSceneObject(Name name, const std::set<Name>& types,
                              const CGenericObjectManager<CSceneObject>& registry);
