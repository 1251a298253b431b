/*
 * Every Fire operation and every forwarded notice builds a lambda that calls one listener method.
 * Notify hands that lambda to all listeners; NotifyAbout stops once the object no longer lives.
 * Location and effect notices arrive through the hub registrations made in Init. Registry notices
 * arrive through following the scene manager's context. The destructor leaves both hubs before
 * dropping its listeners.
 */
#include "scene/CSceneEventDispatcher.h"

#include "core/ListenerWalk.h"
#include "scene/CGameManagerListenerHub.h"
#include "scene/CSceneManager.h"
#include "scene/CSceneObject.h"

using Listener = CSceneEventDispatcherListener;

CSceneEventDispatcher::~CSceneEventDispatcher()
{
    // Leaving both hubs first means no notice arrives while the listener list is being cleared or
    // the object is being destroyed.
    CGameManagerListenerHub::RemoveEffectListener(this);
    CGameManagerListenerHub::RemoveLocationListener(this);
    m_listeners.clear();
}

void CSceneEventDispatcher::Init()
{
    CGameManagerListenerHub::AddLocationListener(this);
    CGameManagerListenerHub::AddEffectListener(this);
    // Following the scene manager moves the registry subscription to each new context as it
    // replaces the old one.
    FollowScene(*CSceneManager::Instance());
}

template <class Fn> void CSceneEventDispatcher::Notify(Fn&& fn)
{
    WalkListeners(m_listeners, fn);
}

template <class Fn> void CSceneEventDispatcher::NotifyAbout(CSceneObject* object, Fn&& fn)
{
    if (!object)
    {
        // Without an object there is nothing to check, so every listener is told.
        Notify(fn);
        return;
    }
    // A listener's script may remove the object, which deletes it: the listeners after it are not told of a
    // dead object.
    const auto alive = [flag = object->GetLivenessFlag()] { return flag->IsAlive(); };
    WalkListenersWhile(m_listeners, alive, fn);
}

int32_t CSceneEventDispatcher::FireHintActivate(CSceneObject* object)
{
    // The result stays -1 when no listener writes it; each writer overwrites it. For example,
    // listeners answering 3 and then 7 give 7. If the object dies midway, the answer given so far
    // is returned.
    int32_t result = -1;
    NotifyAbout(object, [&](Listener* l) { l->OnHintActivate(object, &result); });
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
    NotifyAbout(object, [&](Listener* l) { l->OnObjectEnter(object, x, y); });
}

void CSceneEventDispatcher::FireObjectLeave(CSceneObject* object, int32_t x, int32_t y)
{
    NotifyAbout(object, [&](Listener* l) { l->OnObjectLeave(object, x, y); });
}

void CSceneEventDispatcher::FireObjectActivate(CSceneObject* object, int32_t x, int32_t y, int32_t button)
{
    NotifyAbout(object, [&](Listener* l) { l->OnObjectActivate(object, x, y, button); });
}

void CSceneEventDispatcher::FireObjectKeyDown(CSceneObject* object, int32_t a, int32_t b)
{
    NotifyAbout(object, [&](Listener* l) { l->OnObjectKeyDown(object, a, b); });
}

void CSceneEventDispatcher::FireObjectKeyUp(CSceneObject* object, int32_t a, int32_t b)
{
    NotifyAbout(object, [&](Listener* l) { l->OnObjectKeyUp(object, a, b); });
}

void CSceneEventDispatcher::OnEffectAdded(CEffect* effect)
{
    // Effect notices carry no scene object and reach every listener without a liveness check.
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
    // This uses Notify rather than NotifyAbout, so every listener hears of the leaving object.
    Notify([&](Listener* l) { l->OnObjectUnregistered(object); });
}

void CSceneEventDispatcher::OnLocationActivated(const Name& location)
{
    // The location notices are renamed for scene listeners: activated becomes enter, leaving
    // becomes leave, saving becomes save, restored becomes restore. The other location notices
    // keep their empty defaults and are not forwarded.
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
