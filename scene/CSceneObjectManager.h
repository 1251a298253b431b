#pragma once

#include "scene/CGenericObjectManager.h"
#include "scene/CSceneObject.h"

#include <set>

// The registry of a scene context: it owns its registered objects. Registration sets the registered flag and runs
// the object's OnRegistered; unregistration runs OnUnregistered, clears the registered and removal-requested flags
// and deletes the object unless it is eternal or engine code owns it. Destroying the registry unregisters (and so
// deletes) everything. Every registry alive can be asked whether it holds an object, so that an engine owner's
// object goes to whichever registries hold it when the owner lets it go.
class CSceneObjectManager : public CGenericObjectManager<CSceneObject>
{
  public:
    CSceneObjectManager();
    ~CSceneObjectManager() override;

    /// The end of an engine owner's object (null is ignored): every registry that holds it lets it go, at once or,
    /// while the registry iterates, when the removal it queues is carried out; the last one deletes it. Not held
    /// anywhere, it is deleted now. The caller must not touch it afterwards.
    static void ReleaseOwned(CSceneObject* object);

  protected:
    void OnObjectRegistered(CSceneObject* object) override;
    void OnObjectUnregistered(CSceneObject* object) override;

  private:
    /// Whether a live registry other than `except` holds the object (null: any registry).
    static bool HeldByAny(const CSceneObject* object, const CSceneObjectManager* except);

    // Every live registry in one list, threaded through the registries themselves so that it needs neither
    // allocation nor destruction. Main thread only.
    static CSceneObjectManager* s_firstLive;
    CSceneObjectManager* m_prevLive = nullptr;
    CSceneObjectManager* m_nextLive = nullptr;
};

/// The registered object of that name whose type key is in the set: any type for an empty set; null for the empty
/// name.
CSceneObject* FindSceneObject(Name name, const std::set<Name>& types,
                              const CGenericObjectManager<CSceneObject>& registry);
