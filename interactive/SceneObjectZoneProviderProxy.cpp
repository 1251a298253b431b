/*
 * Keeps a zone provider's watched object in step with the scene object registry that was current
 * at construction. When the watched object is unregistered, or that registry is destroyed, the
 * watch is cleared and the subject is marked lost, and GetZone gives null from then on. m_subject
 * keeps the pointer that ResolveZone uses, while m_watched decides whether it is used at all.
 */
#include "interactive/SceneObjectZoneProviderProxy.h"

#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"

SceneObjectZoneProviderProxy::SceneObjectZoneProviderProxy(CSceneObject* subject)
    : m_watched(subject), m_subject(subject)
{
    CSceneManager* manager = CSceneManager::InstancePointer();
    // Without a scene manager or object manager, nothing is listened to, so no event can ever
    // clear the subject.
    m_registry = manager ? manager->GetObjectManager() : nullptr;
    if (m_registry)
        m_registry->AddListener(this);
}

SceneObjectZoneProviderProxy::~SceneObjectZoneProviderProxy()
{
    if (m_registry)
        m_registry->RemoveListener(this);
}

CHitBody* SceneObjectZoneProviderProxy::GetZone()
{
    return m_watched ? ResolveZone() : nullptr;
}

void SceneObjectZoneProviderProxy::Watch(CSceneObject* subject)
{
    if (!IsAwaitingSubject())
        return;
    m_watched = m_subject = subject;
}

void SceneObjectZoneProviderProxy::Lose()
{
    // Once set, the lost flag stays set, and an unregistration only sets it while something is
    // watched.
    m_lost = m_lost || m_watched;
    m_watched = nullptr;
}

void SceneObjectZoneProviderProxy::OnObjectUnregistered(CSceneObject* object)
{
    if (object && object == m_watched)
        Lose();
}

void SceneObjectZoneProviderProxy::OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager)
{
    // Destruction notices from any other manager are ignored.
    if (manager != m_registry)
        return;
    m_registry = nullptr;
    // Nothing can be found any more either: the owner makes a provider anew in the next scene.
    m_lost = true;
    m_watched = nullptr;
}
