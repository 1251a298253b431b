#pragma once

template <class T> class CGenericObjectManager;

// Told when objects come into and leave a registry. Listeners are raw pointers that remove themselves before
// they go; every operation has an empty default.
template <class T> class CGenericObjectManagerListener
{
  public:
    /// The object is registered (GUID given, its own registration hook run).
    virtual void OnObjectRegistered(T* object)
    {
        (void)object;
    }
    /// The object is leaving; it is still alive and flagged registered.
    virtual void OnObjectUnregistered(T* object)
    {
        (void)object;
    }
    /// The registry is being destroyed: every object has been unregistered, and the listener must not touch the
    /// registry again.
    virtual void OnObjectManagerDestroyed(CGenericObjectManager<T>* manager)
    {
        (void)manager;
    }

  protected:
    virtual ~CGenericObjectManagerListener() = default;
};
