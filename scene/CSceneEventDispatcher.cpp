#include "scene/CSceneEventDispatcher.h"

#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObjectManager.h"
#include "scene/ListenerWalk.h"

using Listener = CSceneEventDispatcherListener;

CSceneEventDispatcher::~CSceneEventDispatcher()
{
    Follow(nullptr);
    if (CSceneManager* manager = CSceneManager::InstancePointer())
        manager->RemoveListener(this);
    CGameManagerListenerHub::RemoveEffectListener(this);
    CGameManagerListenerHub::RemoveLocationListener(this);
    m_listeners.clear();
}

void CSceneEventDispatcher::Init()
{
    CGameManagerListenerHub::AddLocationListener(this);
    CGameManagerListenerHub::AddEffectListener(this);
    CSceneManager* manager = CSceneManager::Instance();
    manager->AddListener(this);
    Follow(manager->GetObjectManager());
}

template <class Fn> void CSceneEventDispatcher::Notify(Fn&& fn)
{
    WalkListeners(m_listeners, fn);
}

int32_t CSceneEventDispatcher::FireHintActivate(CSceneObject* object)
{
    int32_t result = -1;
    Notify([&](Listener* l) { l->OnHintActivate(object, &result); });
    return result;
}

void CSceneEventDispatcher::FireLocationHiddenComplete(const Name& location)
{
    Notify([&](Listener* l) { l->OnLocationHiddenComplete(location); });
}

void CSceneEventDispatcher::FireHiddenCollect(const Name& name)
{
    Notify([&](Listener* l) { l->OnHiddenCollect(name); });
}

void CSceneEventDispatcher::FireHiddenClickActive(const Name& name, int32_t a, int32_t b, int32_t c)
{
    Notify([&](Listener* l) { l->OnHiddenClickActive(name, a, b, c); });
}

void CSceneEventDispatcher::FireObjectEnter(CSceneObject* object, int32_t x, int32_t y)
{
    Notify([&](Listener* l) { l->OnObjectEnter(object, x, y); });
}

void CSceneEventDispatcher::FireObjectLeave(CSceneObject* object, int32_t x, int32_t y)
{
    Notify([&](Listener* l) { l->OnObjectLeave(object, x, y); });
}

void CSceneEventDispatcher::FireObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button)
{
    Notify([&](Listener* l) { l->OnObjectActivate(object, x, y, button); });
}

void CSceneEventDispatcher::FireObjectKeyDown(CSceneObject* object, int32_t a, int32_t b)
{
    Notify([&](Listener* l) { l->OnObjectKeyDown(object, a, b); });
}

void CSceneEventDispatcher::FireObjectKeyUp(CSceneObject* object, int32_t a, int32_t b)
{
    Notify([&](Listener* l) { l->OnObjectKeyUp(object, a, b); });
}

void CSceneEventDispatcher::OnEffectAdded(CEffect* effect)
{
    Notify([&](Listener* l) { l->OnEffectRegistered(effect); });
}

void CSceneEventDispatcher::OnEffectRemoved(CEffect* effect)
{
    Notify([&](Listener* l) { l->OnEffectUnregistered(effect); });
}

void CSceneEventDispatcher::OnEffectFinished(CEffect* effect)
{
    Notify([&](Listener* l) { l->OnEffectFinished(effect); });
}

void CSceneEventDispatcher::OnObjectRegistered(CSceneObject* object)
{
    Notify([&](Listener* l) { l->OnObjectRegistered(object); });
}

void CSceneEventDispatcher::OnObjectUnregistered(CSceneObject* object)
{
    Notify([&](Listener* l) { l->OnObjectUnregistered(object); });
}

void CSceneEventDispatcher::OnObjectManagerDestroyed(CGenericObjectManager<CSceneObject>* manager)
{
    if (manager == m_registry)
        m_registry = nullptr;
}

void CSceneEventDispatcher::OnLocationActivated(const Name& location)
{
    Notify([&](Listener* l) { l->OnLocationEnter(location); });
}

void CSceneEventDispatcher::OnLocationLeaving(const Name& location)
{
    Notify([&](Listener* l) { l->OnLocationLeave(location); });
}

void CSceneEventDispatcher::OnLocationSaving(const Name& location)
{
    Notify([&](Listener* l) { l->OnLocationSave(location); });
}

void CSceneEventDispatcher::OnLocationRestored(const Name& location)
{
    Notify([&](Listener* l) { l->OnLocationRestore(location); });
}

void CSceneEventDispatcher::OnSceneContextReplaced(CSceneContext& context)
{
    // The old registry has reported its objects' leaving to us while it was destroyed (and told us it went); one
    // that someone else still holds is left here.
    Follow(&context.GetObjectManager());
}

void CSceneEventDispatcher::Follow(CGenericObjectManager<CSceneObject>* registry)
{
    if (registry == m_registry)
        return;
    if (m_registry)
        m_registry->RemoveListener(this);
    m_registry = registry;
    if (m_registry)
        m_registry->AddListener(this);
}
