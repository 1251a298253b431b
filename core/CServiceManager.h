#pragma once

#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <map>
#include <vector>

class CService;
class CServiceManager;

class CServiceManagerListener
{
  public:
    virtual ~CServiceManagerListener() = default;
    virtual void OnServiceRegistered(CServiceManager* manager, CService* service) = 0;
    virtual void OnServiceUnregistered(CServiceManager* manager, CService* service) = 0;
};

// Keeps the services by name and in registration order, and owns them.
class CServiceManager : public ListenerContainer<CServiceManagerListener>
{
  public:
    CServiceManager() = default;
    /// Destroys the services still registered, the latest first.
    ~CServiceManager();

    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;

    /// Takes ownership on success. False (and the caller keeps the service) for null, an unnamed
    /// service or a name already taken.
    bool Register(CService* service);
    /// Takes the service out, tells the listeners and destroys it. False when this very service is not
    /// registered.
    bool Unregister(CService* service);

    /// Null for an unknown name.
    CService* Find(Name name) const;
    const std::vector<CService*>& GetServices() const
    {
        return m_services;
    }

  private:
    std::vector<CService*> m_services; // owned
    std::map<Name, CService*> m_byName;
};
