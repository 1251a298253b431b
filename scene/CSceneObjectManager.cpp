#include "scene/CSceneObjectManager.h"

CSceneObjectManager::~CSceneObjectManager()
{
    Close();
}

void CSceneObjectManager::OnObjectRegistered(CSceneObject* object)
{
    object->SetFlag(SceneObjectFlag::Registered, true);
    object->OnRegistered();
}

void CSceneObjectManager::OnObjectUnregistered(CSceneObject* object)
{
    object->OnUnregistered();
    object->SetFlag(SceneObjectFlag::Registered, false);
    // An eternal object registered again later must not be taken out by a request of its former scene.
    object->SetFlag(SceneObjectFlag::RemovalRequested, false);
    if (object->IsEternal() || object->IsEngineOwned())
        return;
    ForgetPending(object);
    delete object;
}

CSceneObject* FindSceneObject(Name name, const std::set<Name>& types,
                              const CGenericObjectManager<CSceneObject>& registry)
{
    if (types.empty())
        return registry.FindByName(name);
    if (types.size() == 1)
        return registry.FindByNameAndType(name, *types.begin());
    return registry.FindByNameInTypes(name, types);
}
