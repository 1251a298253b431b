/*
 * Implements the registry's lock-and-queue scheme. Each entry point first checks the object, then
 * either acts at once inside a Lock/Unlock pair or, while the lock count is above zero, queues the
 * change. The Unlock that brings the count back to zero runs DoFlush, which carries out queued
 * registrations and then queued removals. Outside the destructor, the object list changes only in
 * CompleteRegistration and UnregisterAt, and each of these pairs the change with the registry's
 * own hook and the listener notices.
 */
#include "scene/CGenericObjectManager.h"

#include "core/ListenerWalk.h"
#include "core/Log.h"
#include "scene/CSceneObject.h"

#include <algorithm>

template <class T> CGenericObjectManager<T>::CGenericObjectManager() = default;

template <class T> CGenericObjectManager<T>::~CGenericObjectManager()
{
    m_objects.clear();
    m_pendingRegistrations.clear();
    m_pendingRemovals.clear();
    // The lists are already empty here, so a listener that searches the registry during this
    // notice finds nothing.
    WalkListeners(this->m_listeners, [this](Listener* listener) { listener->OnObjectManagerDestroyed(this); });
    this->m_listeners.clear();
}

template <class T> bool CGenericObjectManager<T>::AddObject(T* object)
{
    return RegisterObject(object);
}

template <class T> bool CGenericObjectManager<T>::RemoveObject(T* object)
{
    return UnregisterObject(object);
}

template <class T> bool CGenericObjectManager<T>::RegisterObject(T* object)
{
    // The null test must come first, because both refusal checks read the object. Refusals apply
    // even while iterating, so a refused object never reaches the queue.
    if (!object || RefuseHandedOver(object) || RefuseWhileClosing(object))
        return false;
    if (m_lockCount > 0)
    {
        // An already registered object may be queued here, because Contains is not checked on this
        // path; DoFlush skips it.
        EnqueueRegistration(object);
        return true;
    }
    if (Contains(object))
        return true;
    // The lock makes a listener that registers or removes objects during its notice queue the
    // change, and the Unlock then carries it out.
    Lock();
    CompleteRegistration(object);
    Unlock();
    return true;
}

template <class T> bool CGenericObjectManager<T>::UnregisterObject(T* object)
{
    if (!object)
        return false;
    if (m_lockCount > 0)
    {
        // An entry for an object the registry does not hold could outlive the object, and its address could then
        // name a newcomer.
        if (Holds(object))
            EnqueueRemoval(object);
        // True even when nothing was queued.
        return true;
    }
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end())
        return true;
    Lock();
    // The caller's lock keeps the index valid through the notices inside UnregisterAt.
    UnregisterAt(static_cast<size_t>(it - m_objects.begin()));
    Unlock();
    return true;
}

template <class T> void CGenericObjectManager<T>::Update(float dt)
{
    Lock();
    // Every change is queued while locked, so the list keeps its length and order through the pass.
    const size_t end = m_objects.size();
    for (size_t i = 0; i < end; ++i)
    {
        T* object = m_objects[i];
        // Slaves are skipped because their layer updates them, but their removal requests are
        // still honoured.
        if (!object->IsSlave())
            object->Update(dt);
        if (object->IsRemovalRequested())
            EnqueueRemoval(object);
    }
    // When this is the outermost lock, the removals run here, after the whole pass. Inside another
    // lock they wait for that lock's release.
    Unlock();
}

template <class T> void CGenericObjectManager<T>::FlushPending()
{
    // While locked, the outermost Unlock flushes instead.
    if (m_lockCount == 0)
        DoFlush();
}

template <class T> void CGenericObjectManager<T>::UnregisterAll()
{
    Lock();
    // Each object leaves the list right after its own hook (which may delete it), so a listener searching the
    // registry during a later notice never meets a deleted object.
    while (!m_objects.empty())
        UnregisterAt(0);
    Unlock();
}

template <class T> bool CGenericObjectManager<T>::Contains(const T* object) const
{
    return object && std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

template <class T> T* CGenericObjectManager<T>::FindByGuid(const Guid& guid) const
{
    if (guid.is_nil())
        return nullptr;
    return FindFirst(ObjectManager::UniquePredicate<T, Guid>{guid});
}

template <class T> T* CGenericObjectManager<T>::FindByName(Name name) const
{
    return FindByName(name, ObjectManager::TypePredicate<T, ObjectManager::NullType>{});
}

template <class T> T* CGenericObjectManager<T>::FindByNameAndType(Name name, Name type) const
{
    return FindByName(name, ObjectManager::TypePredicate<T, Name>{type});
}

template <class T> T* CGenericObjectManager<T>::FindByNameInTypes(Name name, const std::set<Name>& types) const
{
    return FindByName(name, ObjectManager::TypePredicate<T, std::set<Name>>{types});
}

template <class T> bool CGenericObjectManager<T>::CollectByType(std::vector<T*>& out, Name type) const
{
    if (type.Empty())
    {
        out.clear();
        return false;
    }
    return CollectIf(out, ObjectManager::TypePredicate<T, Name>{type});
}

template <class T>
bool CGenericObjectManager<T>::CollectByTypes(std::vector<T*>& out, const std::set<Name>& types) const
{
    return CollectIf(out, ObjectManager::TypePredicate<T, std::set<Name>>{types});
}

template <class T> void CGenericObjectManager<T>::OnObjectRegistered(T*)
{
}

template <class T> void CGenericObjectManager<T>::OnObjectUnregistered(T*)
{
}

template <class T> void CGenericObjectManager<T>::Close()
{
    // Set before the loop, so a hook that tries to register during the unregistrations is refused.
    m_closing = true;
    // The flush at the end of a pass registers what was queued before closing; the next pass lets it go again.
    // Nothing new can join, so this ends.
    do
        UnregisterAll();
    while (!m_objects.empty());
}

template <class T> void CGenericObjectManager<T>::ForgetPending(const T* object)
{
    // Removes every entry with this address, whatever the serial, so nothing queued can reach the
    // object after it is deleted.
    m_pendingRegistrations.erase(std::remove(m_pendingRegistrations.begin(), m_pendingRegistrations.end(), object),
                                 m_pendingRegistrations.end());
    m_pendingRemovals.erase(std::remove_if(m_pendingRemovals.begin(), m_pendingRemovals.end(),
                                           [object](const PendingRemoval& entry) { return entry.object == object; }),
                            m_pendingRemovals.end());
}

template <class T> bool CGenericObjectManager<T>::WithdrawRegistration(const T* object)
{
    const auto it = std::find(m_pendingRegistrations.begin(), m_pendingRegistrations.end(), object);
    if (it == m_pendingRegistrations.end())
        return false;
    m_pendingRegistrations.erase(it);
    // Called only for its warning, which is logged when the object reports being handed over.
    RefuseHandedOver(object);
    return true;
}

template <class T> bool CGenericObjectManager<T>::RefuseWhileClosing(const T* object) const
{
    if (!m_closing)
        return false;
    const std::string name = object->GetName().str();
    LogPrint(LOG_WARN, "scene.registry", "Scene object \"%s\" not registered: its registry is being destroyed",
             name.c_str());
    return true;
}

template <class T> bool CGenericObjectManager<T>::RefuseHandedOver(const T* object) const
{
    if (!object->IsHandedOver())
        return false;
    const std::string name = object->GetName().str();
    LogPrint(LOG_WARN, "scene.registry", "Scene object \"%s\" not registered: its owner has let it go", name.c_str());
    return true;
}

template <class T> void CGenericObjectManager<T>::Unlock()
{
    // Only the release that reaches zero flushes, so nested locks defer all queued work to the
    // outermost one.
    if (--m_lockCount == 0)
        DoFlush();
}

// One entry per object is enough: a second would only find the first one's work done.
template <class T> void CGenericObjectManager<T>::EnqueueRegistration(T* object)
{
    if (!IsRegistrationPending(object))
        m_pendingRegistrations.push_back(object);
}

template <class T> void CGenericObjectManager<T>::EnqueueRemoval(T* object)
{
    // The serial is captured at queue time. For example, if A (serial 5) at some address is queued
    // and deleted, and B (serial 6) then lands at that address, DoFlush sees 6 ≠ 5 and leaves B
    // registered.
    const uint64_t serial = object->GetSerial();
    for (const PendingRemoval& entry : m_pendingRemovals)
        if (entry.object == object && entry.serial == serial)
            return;
    m_pendingRemovals.push_back({object, serial});
}

template <class T> void CGenericObjectManager<T>::CompleteRegistration(T* object)
{
    // The object is appended before the GUID and the hooks, so the hook and listeners already find
    // it through Contains and the searches.
    m_objects.push_back(object);
    // An existing GUID is kept; only a nil one is replaced.
    if (object->GetGUID().is_nil())
        object->SetGUID(NewGuid());
    OnObjectRegistered(object);
    WalkListeners(this->m_listeners, [object](Listener* listener) { listener->OnObjectRegistered(object); });
}

template <class T> void CGenericObjectManager<T>::UnregisterAt(size_t index)
{
    T* object = m_objects[index];
    // The object is erased last, so it is still listed during the notices; the caller's lock keeps
    // the index valid.
    WalkListeners(this->m_listeners, [object](Listener* listener) { listener->OnObjectUnregistered(object); });
    OnObjectUnregistered(object);
    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(index));
}

template <class T> void CGenericObjectManager<T>::DoFlush()
{
    // The lock queues the changes that hooks make during the flush. The first loop drains
    // registrations added while it runs.
    Lock();
    while (!m_pendingRegistrations.empty())
    {
        T* object = m_pendingRegistrations.front();
        m_pendingRegistrations.pop_front();
        // Skips an object that became registered after it was queued.
        if (!Contains(object))
            CompleteRegistration(object);
    }
    // Registrations queued while removing wait for the next flush.
    while (!m_pendingRemovals.empty())
    {
        const PendingRemoval entry = m_pendingRemovals.front();
        m_pendingRemovals.pop_front();
        // Only registered objects are read: the one at that address now may be another than the one queued.
        const auto it = std::find(m_objects.begin(), m_objects.end(), entry.object);
        if (it != m_objects.end() && (*it)->GetSerial() == entry.serial)
            UnregisterAt(static_cast<size_t>(it - m_objects.begin()));
    }
    // Lowered directly rather than through Unlock, so the flush does not start itself again.
    // Leftovers wait for the next release to zero or for FlushPending.
    --m_lockCount;
}

// The template bodies live in this file, so only this instantiation is available.
template class CGenericObjectManager<CSceneObject>;
