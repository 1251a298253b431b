#pragma once

#include "core/Guid.h"
#include "core/ListenerContainer.h"
#include "core/StringEdict.h"
#include "scene/CGenericObjectManagerListener.h"
#include "scene/ObjectManagerPredicates.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <vector>

// The registry of one scene's objects: updates them every tick, tells its listeners when objects come and go, and
// lets a derived registry decide what happens to an object that leaves. While it iterates (its lock count above
// zero) every registration and removal, immediate or not, is queued first in, first out and carried out when the
// count returns to zero, registrations first; so neither listeners nor objects ever see the object list change
// under a walk. Listener walks read the list again after each call. Main thread only.
template <class T> class CGenericObjectManager : public ListenerContainer<CGenericObjectManagerListener<T>>
{
  public:
    using Listener = CGenericObjectManagerListener<T>;

    CGenericObjectManager();
    /// Tells the listeners the registry is gone. Whatever is still registered is dropped without notices: derived
    /// registries unregister everything first (Close).
    virtual ~CGenericObjectManager();
    CGenericObjectManager(const CGenericObjectManager&) = delete;
    CGenericObjectManager& operator=(const CGenericObjectManager&) = delete;

    /// The registration entry for everyone: false for null, for an object its owner handed over to the
    /// registries, and while the registry closes; otherwise registered at once, or queued while the registry
    /// iterates, and true.
    bool AddObject(T* object);
    /// The removal entry: false for null; otherwise unregistered at once, or queued while the registry iterates,
    /// and true (also for an object the registry does not hold, which is left alone and never queued).
    bool RemoveObject(T* object);
    /// Registration now, unless the registry iterates (then queued). A registered object is not registered twice.
    bool RegisterObject(T* object);
    /// Unregistration now, unless the registry iterates (then queued). An object the registry does not hold is
    /// left alone.
    bool UnregisterObject(T* object);

    /// The per-tick pass: updates every non-slave object in order, queues those that asked for removal, then
    /// carries out what was queued.
    void Update(float dt);
    /// Carries out the queued registrations, then the queued removals; nothing while the registry iterates.
    void FlushPending();
    /// Unregisters every object in order (listeners first, then the registry's own hook), then flushes.
    void UnregisterAll();

    uint32_t GetLockCount() const
    {
        return m_lockCount;
    }
    /// The registered objects in registration order.
    const std::vector<T*>& GetObjects() const
    {
        return m_objects;
    }
    bool Contains(const T* object) const;
    size_t GetPendingRegistrationCount() const
    {
        return m_pendingRegistrations.size();
    }
    size_t GetPendingRemovalCount() const
    {
        return m_pendingRemovals.size();
    }
    /// Whether a registration of the object waits in the queue.
    bool IsRegistrationPending(const T* object) const
    {
        for (const T* pending : m_pendingRegistrations)
            if (pending == object)
                return true;
        return false;
    }
    /// Whether the object is registered or waits to be: the objects a removal may be queued for.
    bool Holds(const T* object) const
    {
        return Contains(object) || IsRegistrationPending(object);
    }

    // Searches walk the objects from both ends (first, last, second, second to last, ...); the first match wins.
    /// Null for the all-zero GUID.
    T* FindByGuid(const Guid& guid) const;
    /// Null for the empty name.
    T* FindByName(Name name) const;
    T* FindByNameAndType(Name name, Name type) const;
    T* FindByNameInTypes(Name name, const std::set<Name>& types) const;
    /// Empties `out`, appends every object of the type in search order; true when something was found. The
    /// empty type finds nothing.
    bool CollectByType(std::vector<T*>& out, Name type) const;
    bool CollectByTypes(std::vector<T*>& out, const std::set<Name>& types) const;

    /// The first object in search order passing both predicates; null for the empty name.
    template <class TypePred> T* FindByName(Name name, const TypePred& type) const
    {
        if (name.Empty())
            return nullptr;
        const ObjectManager::UniquePredicate<T, Name> unique{name};
        return FindFirst([&](const T& object) { return unique(object) && type(object); });
    }
    template <class Pred> T* FindFirst(const Pred& pred) const
    {
        T* found = nullptr;
        VisitInSearchOrder([&](T* object) {
            if (!pred(*object))
                return true;
            found = object;
            return false;
        });
        return found;
    }
    template <class Pred> bool CollectIf(std::vector<T*>& out, const Pred& pred) const
    {
        out.clear();
        VisitInSearchOrder([&](T* object) {
            if (pred(*object))
                out.push_back(object);
            return true;
        });
        return !out.empty();
    }

  protected:
    /// The registry's own hooks, run after the GUID is given and before the listeners hear of a registration,
    /// and after the listeners heard of an unregistration (the object may be deleted there).
    virtual void OnObjectRegistered(T* object);
    virtual void OnObjectUnregistered(T* object);

    /// For derived destructors: refuses new registrations and unregisters everything, queued registrations
    /// included, with the derived hooks still in place.
    void Close();
    /// Drops every queued entry of an object about to be deleted.
    void ForgetPending(const T* object);
    /// Takes back the queued registration of an object its owner has let go, warning as a refused registration
    /// does; false when none was queued.
    bool WithdrawRegistration(const T* object);

  private:
    /// Calls visit(object) in search order while it answers true.
    template <class Visit> void VisitInSearchOrder(Visit&& visit) const
    {
        if (m_objects.empty())
            return;
        std::ptrdiff_t front = 0;
        std::ptrdiff_t back = static_cast<std::ptrdiff_t>(m_objects.size()) - 1;
        while (front <= back)
        {
            if (!visit(m_objects[static_cast<size_t>(front++)]))
                return;
            if (front > back)
                return;
            if (!visit(m_objects[static_cast<size_t>(back--)]))
                return;
        }
    }

    /// True, with a warning, when the registry closes and must refuse the object.
    bool RefuseWhileClosing(const T* object) const;
    /// True, with a warning, for an object that is only waiting to be deleted.
    bool RefuseHandedOver(const T* object) const;
    void Lock()
    {
        ++m_lockCount;
    }
    /// Lowers the count and flushes when it reached zero.
    void Unlock();
    /// A queued removal names the object by its serial as well: its address alone may belong to another object
    /// by the time the queue is carried out.
    struct PendingRemoval
    {
        T* object;
        uint64_t serial;
    };

    void EnqueueRegistration(T* object);
    void EnqueueRemoval(T* object);
    /// Appends the object, gives it a GUID when it has none, runs the own hook, tells the listeners.
    void CompleteRegistration(T* object);
    /// Tells the listeners, runs the own hook, erases the entry.
    void UnregisterAt(size_t index);
    void DoFlush();

    std::vector<T*> m_objects; // owned as the derived registry decides
    uint32_t m_lockCount = 0;
    bool m_closing = false;
    std::deque<T*> m_pendingRegistrations;
    std::deque<PendingRemoval> m_pendingRemovals;
};
