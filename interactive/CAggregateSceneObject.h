#pragma once

#include "interactive/CAggregateSceneObjectBase.h"
#include "scene/CSceneObject.h"

// "sceneobject/aggregate": places a tree of components, read from the scene document, in the scene. The tree is
// registered with the global component manager while the object is registered; an expendable aggregate (the
// default) releases its tree when unregistered and is then temporary, so the next save leaves it out; otherwise
// the tree is kept for a later registration. The component element that was read is kept (as element user data)
// and written back on saving. Main thread only.
class CAggregateSceneObject : public CSceneObject, public CAggregateSceneObjectBase
{
  public:
    /// "sceneobject/aggregate".
    static Name TypeKey();

    CAggregateSceneObject();
    ~CAggregateSceneObject() override;

    /// Registers the tree.
    void OnRegistered() override;
    /// Releases (expendable) or unregisters the tree.
    void OnUnregistered() override;

    /// Registers the tree while the object is registered, unregisters it otherwise.
    void SyncRegistration() override;
    /// The object becomes temporary: its tree is gone, so there is nothing left to save.
    void MarkExpended() override;
};
