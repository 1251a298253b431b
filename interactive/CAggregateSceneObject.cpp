/*
 * Ties the aggregate scene object's registration to its component tree: registering and
 * unregistering the object forward to the base's tree operations, and SyncRegistration follows the
 * object's current registration state after the root has been replaced.
 */
#include "interactive/CAggregateSceneObject.h"

#include "components/CComponent.h"
#include "components/CGlobalComponentManager.h"
#include "scene/CLayerSceneObject.h"

Name CAggregateSceneObject::TypeKey()
{
    return CLayerSceneObject::AggregateTypeKey();
}

CAggregateSceneObject::CAggregateSceneObject() : CSceneObject(TypeKey())
{
}

CAggregateSceneObject::~CAggregateSceneObject() = default;

void CAggregateSceneObject::OnRegistered()
{
    RegisterComponents();
}

void CAggregateSceneObject::OnUnregistered()
{
    UnregisterComponents();
}

void CAggregateSceneObject::SyncRegistration()
{
    // Without a root nothing is registered or unregistered; a missing component manager leaves the
    // tree as it is.
    const CComponentPtr& root = GetComponent();
    if (!root)
        return;
    if (IsRegistered())
        RegisterComponents();
    else if (CGlobalComponentManager* manager = CGlobalComponentManager::InstancePointer())
        manager->UnregisterComponentTree(root.get());
}

void CAggregateSceneObject::MarkExpended()
{
    SetTemporary(true);
}
