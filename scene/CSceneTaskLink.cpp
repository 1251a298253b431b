#include "scene/CSceneTaskLink.h"

#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

CSceneTaskLink::~CSceneTaskLink()
{
    Follow(nullptr);
    if (CSceneManager* scenes = CSceneManager::InstancePointer())
        scenes->RemoveListener(this);
}

void CSceneTaskLink::Connect(CGameTaskManager* manager)
{
    m_manager = manager;
    CSceneManager* scenes = CSceneManager::InstancePointer();
    if (!scenes)
        return;
    scenes->AddListener(this);
    Follow(scenes->GetObjectManager());
}

void CSceneTaskLink::Disconnect(CGameTaskManager* manager)
{
    if (manager != m_manager)
        return;
    m_manager = nullptr;
    Follow(nullptr);
    if (CSceneManager* scenes = CSceneManager::InstancePointer())
        scenes->RemoveListener(this);
}

void CSceneTaskLink::OnSceneContextReplaced(CSceneContext& context)
{
    Follow(&context.GetObjectManager());
    if (m_manager)
        m_manager->OnSceneContextReplaced();
}

void CSceneTaskLink::OnObjectUnregistered(CSceneObject* object)
{
    if (m_manager)
        m_manager->OnObjectUnregistered(object);
}

void CSceneTaskLink::OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager)
{
    if (manager == m_registry)
        m_registry = nullptr;
}

void CSceneTaskLink::Follow(CGenericObjectManager<CSceneObject>* registry)
{
    if (registry == m_registry)
        return;
    if (m_registry)
        m_registry->RemoveListener(this);
    m_registry = registry;
    if (m_registry)
        m_registry->AddListener(this);
}
