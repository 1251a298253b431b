/*
 * Connects the game task manager to the scene. Connect records the manager and starts following
 * the current scene. Disconnect stops only for the manager that connected. Context and
 * unregistration events are passed on only while a manager is set.
 */
#include "scene/CSceneTaskLink.h"

#include "scene/CSceneManager.h"
#include "tasks/CGameTaskManager.h"
#include "tasks/CTaskController.h"

void CSceneTaskLink::Connect(CGameTaskManager* manager)
{
    m_manager = manager;
    // Without a scene manager no following starts, but the task manager is still recorded.
    if (CSceneManager* scenes = CSceneManager::InstancePointer())
        FollowScene(*scenes);
}

void CSceneTaskLink::Disconnect(CGameTaskManager* manager)
{
    if (manager != m_manager)
        return;
    m_manager = nullptr;
    StopFollowingScene();
}

void CSceneTaskLink::OnSceneContextReplaced(CSceneContext& context)
{
    // The base call moves listening to the new registry before the task manager reacts.
    CSceneRegistryFollower::OnSceneContextReplaced(context);
    if (m_manager)
        m_manager->OnSceneContextReplaced();
}

void CSceneTaskLink::OnObjectUnregistered(CSceneObject* object)
{
    if (m_manager)
        m_manager->OnObjectUnregistered(object);
}
