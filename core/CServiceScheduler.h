#pragma once

#include "core/CServiceDependencyManager.h"
#include "core/CServiceExecutive.h"
#include "core/CServiceManager.h"
#include "core/ListenerContainer.h"
#include "core/StringEdict.h"

#include <memory>
#include <set>
#include <vector>

class CService;
struct ServiceJoin;

// Services that run one after another once the stage is ready.
struct ServiceStage
{
    std::vector<CService*> services; // not owned; null once a service left during a frame
    std::vector<ServiceJoin*> successors;
};

// Makes its target stage ready once every required name has been executed in the frame.
struct ServiceJoin
{
    std::set<Name> required;
    ServiceStage* target = nullptr;
};

class CServiceScheduleExecutive;

class CServiceScheduleExecutiveListener
{
  public:
    virtual ~CServiceScheduleExecutiveListener() = default;
    virtual void OnExecuteStage(CServiceScheduleExecutive* executive, ServiceStage* stage) = 0;
};

// Walks a schedule: ready stages run, then joins whose names have all run release their stages.
class CServiceScheduleExecutive : public ListenerContainer<CServiceScheduleExecutiveListener>
{
  public:
    void Reset();
    /// Ready holds the root alone; nothing waits.
    void Load(ServiceStage* root);
    /// Offers every ready stage to the listeners and moves the stages' successors to waiting.
    void RunReady();
    /// Moves the targets of satisfied joins to ready; false when nothing moved.
    bool ReleaseJoins(const std::set<Name>& executed);

  private:
    std::vector<ServiceStage*> m_ready;
    std::vector<ServiceJoin*> m_waiting;
};

// What the scheduler needs of the services core.
class CServiceSchedulerCallback
{
  public:
    virtual ~CServiceSchedulerCallback() = default;
    virtual CServiceManager* GetServiceManager() = 0;
    virtual CServiceDependencyManager* GetDependencyManager() = 0;
    virtual CServiceExecutive* GetExecutive() = 0;
    virtual void ExecuteService(CService* service) = 0;
};

// Turns the registered services and their dependencies into stages and joins, rebuilt whenever either
// changes; runs the stages through the core and records which services ran in the frame.
class CServiceScheduler : public CServiceManagerListener,
                          public CServiceDependencyManagerListener,
                          public CServiceExecutiveCallback,
                          public CServiceScheduleExecutiveListener
{
  public:
    CServiceScheduler();
    ~CServiceScheduler() override;

    /// Attaches to a core's managers and executive (detaching from a previous core); null only detaches.
    void Attach(CServiceSchedulerCallback* core);

    void OnServiceRegistered(CServiceManager* manager, CService* service) override;
    void OnServiceUnregistered(CServiceManager* manager, CService* service) override;
    void OnDependencyAdded(CServiceDependencyManager* manager, Name name, Name dependsOn) override;
    void OnBeforeExecute(CServiceExecutive* executive, CService* service) override;
    void OnAfterExecute(CServiceExecutive* executive, CService* service) override;
    void OnExecuteStage(CServiceScheduleExecutive* executive, ServiceStage* stage) override;

    /// One frame: the root stage, then every stage whose join is satisfied, until none is.
    void RunFrame();
    /// Called after each frame's schedule has run.
    virtual void OnFrameDone() = 0;

    const std::set<Name>& GetExecuted() const
    {
        return m_executed;
    }
    /// The schedule: stage 0 is the root.
    const std::vector<std::unique_ptr<ServiceStage>>& GetStages() const
    {
        return m_stages;
    }
    CServiceScheduleExecutive& GetScheduleExecutive()
    {
        return m_scheduleExecutive;
    }

  private:
    void Rebuild();

    CServiceSchedulerCallback* m_core = nullptr;
    CServiceManager* m_serviceManager = nullptr;
    CServiceDependencyManager* m_dependencyManager = nullptr;
    CServiceExecutive* m_executive = nullptr;

    std::vector<std::unique_ptr<ServiceStage>> m_stages;
    std::vector<std::unique_ptr<ServiceJoin>> m_joins;
    CServiceScheduleExecutive m_scheduleExecutive;
    std::set<Name> m_executed;

    // While a frame runs the schedule stays in place; changes are applied after the frame.
    bool m_running = false;
    bool m_rebuildPending = false;
};

class CSTServiceScheduler : public CServiceScheduler
{
  public:
    void OnFrameDone() override
    {
    }
};
