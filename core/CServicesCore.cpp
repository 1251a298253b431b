/*
 * Implements the core's lifetime and its service requests. Init builds the four components through
 * overridable factory methods, attaches the scheduler to this core and runs the start hook. Frame
 * wraps the schedule between the listeners' begin and end calls, and Shutdown detaches the
 * scheduler before the stop hook. Service requests go to the service manager by pointer or by name
 * and return false while no manager exists. The single-threaded variant supplies the executive and
 * the scheduler, and runs each frame through the scheduler.
 */
#include "core/CServicesCore.h"

#include "core/CService.h"
#include "core/Log.h"

namespace
{
constexpr const char* kManagerChannel = "core.system.service.manager";
}

CServicesCore::~CServicesCore()
{
    // The scheduler goes first, so it is already gone while the components it attached to are
    // destroyed.
    m_scheduler.reset();
    m_executive.reset();
    m_dependencyManager.reset();
    m_serviceManager.reset();
}

std::unique_ptr<CServiceManager> CServicesCore::CreateServiceManager()
{
    return std::make_unique<CServiceManager>();
}

std::unique_ptr<CServiceDependencyManager> CServicesCore::CreateDependencyManager()
{
    return std::make_unique<CServiceDependencyManager>();
}

bool CServicesCore::Init()
{
    // If a factory returns null, the components made before it stay in place, and Init returns
    // false without attaching or starting.
    m_serviceManager = CreateServiceManager();
    m_dependencyManager = CreateDependencyManager();
    m_executive = CreateExecutive();
    m_scheduler = CreateScheduler();
    if (!m_serviceManager || !m_dependencyManager || !m_executive || !m_scheduler)
    {
        LogPrint(LOG_FATAL, "core.system.services", "Unable to create some component(s)");
        return false;
    }
    // Attach comes after all four components exist, because the scheduler reaches the managers and
    // the executive through this callback.
    m_scheduler->Attach(this);
    OnStart();
    return true;
}

void CServicesCore::Frame()
{
    // Every begin listener runs before any service of the frame, and every end listener runs after
    // the schedule's last stage.
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnFrameBegin(this);
    ExecuteSchedule();
    for (size_t i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->OnFrameEnd(this);
}

void CServicesCore::Shutdown()
{
    // The stop hook runs with the scheduler already detached, while the components themselves live
    // until destruction.
    if (m_scheduler)
        m_scheduler->Attach(nullptr);
    OnStop();
}

bool CServicesCore::AddService(CService* service)
{
    if (!m_serviceManager)
        return false;
    // Services added after the engine's declare no dependency on them: disabling an engine service
    // (the pause controller does so with the video service) must not hold back the game's services.
    return m_serviceManager->Register(service);
}

bool CServicesCore::RemoveService(CService* service)
{
    if (!m_serviceManager)
        return false;
    return m_serviceManager->Unregister(service);
}

CService* CServicesCore::FindNamed(Name name)
{
    // An empty name is logged and treated as not found. This dereferences m_serviceManager
    // unchecked, so each caller tests it first.
    if (name.Empty())
    {
        LogPrint(LOG_ERROR, kManagerChannel, "Cannot search for unnamed service");
        return nullptr;
    }
    return m_serviceManager->Find(name);
}

bool CServicesCore::RemoveServiceByName(Name name)
{
    if (!m_serviceManager)
        return false;
    // Returns false for an empty or unknown name as well as when unregistering fails.
    CService* service = FindNamed(name);
    return service && m_serviceManager->Unregister(service);
}

bool CServicesCore::EnableService(Name name)
{
    if (!m_serviceManager)
        return false;
    CService* service = FindNamed(name);
    if (!service)
        return false;
    // The flag is set before the hook, so OnEnable already sees the service enabled, and a repeat
    // call does not fire the hook again.
    if (!service->IsEnabled())
    {
        service->SetEnabled(true);
        service->OnEnable();
    }
    return true;
}

bool CServicesCore::DisableService(Name name)
{
    if (!m_serviceManager)
        return false;
    CService* service = FindNamed(name);
    if (!service)
        return false;
    if (service->IsEnabled())
    {
        service->SetEnabled(false);
        service->OnDisable();
    }
    return true;
}

void CServicesCore::AddEngineServiceName(Name name)
{
    // Empty names are ignored, and a repeated name is stored once.
    if (!name.Empty())
        m_engineServiceNames.insert(name);
}

void CSTServicesCore::ExecuteService(CService* service)
{
    // The enabled test is made when the service's turn comes, so a service disabled earlier in the
    // same frame is skipped.
    if (service && service->IsEnabled() && GetExecutive())
        GetExecutive()->Execute(service);
}

void CSTServicesCore::ExecuteSchedule()
{
    // Without a scheduler a frame runs only the core's listeners.
    if (CServiceScheduler* scheduler = GetScheduler())
        scheduler->RunFrame();
}

std::unique_ptr<CServiceExecutive> CSTServicesCore::CreateExecutive()
{
    return std::make_unique<CSTServiceExecutive>();
}

std::unique_ptr<CServiceScheduler> CSTServicesCore::CreateScheduler()
{
    return std::make_unique<CSTServiceScheduler>();
}

CServicesCore* CServicesCoreFactory::CreateCore()
{
    return new CSTServicesCore();
}
