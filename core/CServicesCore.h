#pragma once

#include "core/CServiceScheduler.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"

#include <memory>
#include <set>

class CService;
class CServicesCore;

class CServicesCoreListener
{
  public:
    virtual ~CServicesCoreListener() = default;
    virtual void OnFrameBegin(CServicesCore* core) = 0;
    virtual void OnFrameEnd(CServicesCore* core) = 0;
};

// Owns the machinery that runs the services once per frame: the service manager, the dependency
// manager, the executive and the scheduler. Main thread only.
class CServicesCore : public CServiceSchedulerCallback, public ListenerContainer<CServicesCoreListener>
{
  public:
    CServicesCore() = default;
    /// Destroys the scheduler, the executive, the dependency manager and the service manager (with every
    /// service still registered), in that order.
    ~CServicesCore() override;

    CServicesCore(const CServicesCore&) = delete;
    CServicesCore& operator=(const CServicesCore&) = delete;

    /// Creates the components and attaches the scheduler; false (logged) when one cannot be created.
    bool Init();
    /// Frame-begin listeners, the scheduled services, frame-end listeners.
    void Frame();
    /// Detaches the scheduler and runs the stop hook.
    void Shutdown();

    /// Takes ownership on success; false without a service manager or when registration fails (the
    /// caller then keeps the service).
    bool AddService(CService* service);
    /// Unregisters and destroys the service; false when it is not registered.
    bool RemoveService(CService* service);
    bool RemoveServiceByName(Name name);
    /// Enabling an enabled service (or disabling a disabled one) is a successful no-op.
    bool EnableService(Name name);
    bool DisableService(Name name);

    /// The engine's own services, named by the engine application after it added them.
    void AddEngineServiceName(Name name);
    const std::set<Name>& GetEngineServiceNames() const
    {
        return m_engineServiceNames;
    }

    CServiceManager* GetServiceManager() override
    {
        return m_serviceManager.get();
    }
    CServiceDependencyManager* GetDependencyManager() override
    {
        return m_dependencyManager.get();
    }
    CServiceExecutive* GetExecutive() override
    {
        return m_executive.get();
    }
    CServiceScheduler* GetScheduler()
    {
        return m_scheduler.get();
    }
    void ExecuteService(CService*) override
    {
    }

  protected:
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    virtual void ExecuteSchedule() = 0;
    virtual std::unique_ptr<CServiceManager> CreateServiceManager();
    virtual std::unique_ptr<CServiceDependencyManager> CreateDependencyManager();
    virtual std::unique_ptr<CServiceExecutive> CreateExecutive() = 0;
    virtual std::unique_ptr<CServiceScheduler> CreateScheduler() = 0;

  private:
    CService* FindNamed(Name name);

    std::unique_ptr<CServiceManager> m_serviceManager;
    std::unique_ptr<CServiceDependencyManager> m_dependencyManager;
    std::unique_ptr<CServiceExecutive> m_executive;
    std::unique_ptr<CServiceScheduler> m_scheduler;
    std::set<Name> m_engineServiceNames;
};

// The single-threaded core: every service runs on the main thread, in schedule order.
class CSTServicesCore : public CServicesCore
{
  public:
    /// Runs the service through the executive unless it is null or disabled.
    void ExecuteService(CService* service) override;

  protected:
    void OnStart() override
    {
    }
    void OnStop() override
    {
    }
    void ExecuteSchedule() override;
    std::unique_ptr<CServiceExecutive> CreateExecutive() override;
    std::unique_ptr<CServiceScheduler> CreateScheduler() override;
};

// Stands for the choice of services core; it has no state.
class CServicesCoreFactory : public Singleton<CServicesCoreFactory, SingletonBehavior::SelfDestroy>
{
  public:
    /// A new single-threaded core, not yet initialised.
    CServicesCore* CreateCore();
};
