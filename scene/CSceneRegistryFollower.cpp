#include "scene/CSceneRegistryFollower.h"

#include "scene/CSceneContext.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

CSceneRegistryFollower::~CSceneRegistryFollower()
{
    StopFollowingScene();
}

void CSceneRegistryFollower::OnSceneContextReplaced(CSceneContext& context)
{
    // The old registry has reported its objects' leaving while it was destroyed (and said it went); one that
    // someone else still holds is left here.
    Follow(&context.GetObjectManager());
}

void CSceneRegistryFollower::OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager)
{
    if (manager == m_registry)
        m_registry = nullptr;
}

void CSceneRegistryFollower::FollowScene(CSceneManager& manager)
{
    manager.AddListener(this);
    Follow(manager.GetObjectManager());
}

void CSceneRegistryFollower::StopFollowingScene()
{
    Follow(nullptr);
    if (CSceneManager* manager = CSceneManager::InstancePointer())
        manager->RemoveListener(this);
}

void CSceneRegistryFollower::Follow(CGenericObjectManager<CSceneObject>* registry)
{
    if (registry == m_registry)
        return;
    if (m_registry)
        m_registry->RemoveListener(this);
    m_registry = registry;
    if (m_registry)
        m_registry->AddListener(this);
}
