/*
 * Owns registered services, kept in registration order in m_services and by name in m_byName, and
 * tells listeners after each registration and removal. Unregister destroys the service. The
 * destructor deletes what remains, last registered first, without telling listeners.
 */
#include "core/CServiceManager.h"

#include "core/CService.h"
#include "core/Log.h"

#include <algorithm>

namespace
{
constexpr const char* kChannel = "core.system.service.manager";
}

CServiceManager::~CServiceManager()
{
    while (!m_services.empty())
    {
        CService* service = m_services.back();
        // The service is popped before deletion, so the vector never holds a destroyed service.
        m_services.pop_back();
        delete service;
    }
    m_byName.clear();
}

bool CServiceManager::Register(CService* service)
{
    if (!service)
        return false;
    const Name name = service->GetName();
    if (name.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Service name is undefined - unable to register service");
        return false;
    }
    auto it = m_byName.find(name);
    if (it != m_byName.end())
    {
        // Registering the same object again is only a debug notice, while another object of that
        // name is an error. Both leave ownership with the caller.
        if (it->second == service)
            LogPrint(LOG_DEBUG, kChannel, "Service already registered %s", name.str().c_str());
        else
            LogPrint(LOG_ERROR, kChannel, "Service with that name already registered %s", name.str().c_str());
        return false;
    }
    m_services.push_back(service);
    m_byName[name] = service;
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnServiceRegistered(this, service);
    return true;
}

bool CServiceManager::Unregister(CService* service)
{
    if (!service)
        return false;
    const Name name = service->GetName();
    if (name.Empty())
    {
        LogPrint(LOG_ERROR, kChannel, "Service name is undefined - unable to unregister service");
        return false;
    }
    auto it = m_byName.find(name);
    // Another object of the same name was never ours: destroying the registered one would be wrong.
    if (it == m_byName.end() || it->second != service)
    {
        LogPrint(LOG_ERROR, kChannel, "Service not found %s - unable to unregister service", name.str().c_str());
        return false;
    }
    m_byName.erase(it);
    // Both containers change together in Register and here, so the service found by name is in the
    // vector.
    m_services.erase(std::find(m_services.begin(), m_services.end(), service));
    // Listeners run after removal but before deletion, so they may still read the service.
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnServiceUnregistered(this, service);
    delete service;
    return true;
}

CService* CServiceManager::Find(Name name) const
{
    auto it = m_byName.find(name);
    return it != m_byName.end() ? it->second : nullptr;
}
