/*
 * Turns the registered services and their dependency closures into stages linked by joins, and
 * runs them once per frame. A join lists names that must have executed this frame before its
 * target stage is ready, and it starts waiting only once the stage it hangs behind has run.
 * RunFrame readies the root stage, then alternates running ready stages with releasing joins until
 * none is released. Changes rebuild the schedule, deferred while a frame runs.
 */
#include "core/CServiceScheduler.h"

#include "core/CService.h"

#include <algorithm>
#include <iterator>

void CServiceScheduleExecutive::Reset()
{
    m_ready.clear();
    m_waiting.clear();
}

void CServiceScheduleExecutive::Load(ServiceStage* root)
{
    // Load starts from nothing; a null root leaves nothing ready, so the frame runs nothing.
    Reset();
    if (root)
        m_ready.push_back(root);
}

void CServiceScheduleExecutive::RunReady()
{
    for (ServiceStage* stage : m_ready)
    {
        for (size_t i = 0; i < m_listeners.size(); ++i)
            m_listeners[i]->OnExecuteStage(this, stage);
        // Successor joins only wait here; ReleaseJoins decides when their stages run.
        m_waiting.insert(m_waiting.end(), stage->successors.begin(), stage->successors.end());
    }
    m_ready.clear();
}

bool CServiceScheduleExecutive::ReleaseJoins(const std::set<Name>& executed)
{
    bool moved = false;
    for (auto it = m_waiting.begin(); it != m_waiting.end();)
    {
        ServiceJoin* join = *it;
        // A join is released once every name it requires is among the names executed this frame.
        if (std::includes(executed.begin(), executed.end(), join->required.begin(), join->required.end()))
        {
            it = m_waiting.erase(it);
            m_ready.push_back(join->target);
            moved = true;
        }
        else
            ++it;
    }
    return moved;
}

CServiceScheduler::CServiceScheduler()
{
    // The schedule executive calls back OnExecuteStage for each stage it runs.
    m_scheduleExecutive.AddListener(this);
}

CServiceScheduler::~CServiceScheduler()
{
    Attach(nullptr);
}

void CServiceScheduler::Attach(CServiceSchedulerCallback* core)
{
    // Re-attaching the same core does nothing, while null always detaches.
    if (core && core == m_core)
        return;
    if (m_core)
    {
        if (m_serviceManager)
            m_serviceManager->RemoveListener(this);
        if (m_dependencyManager)
            m_dependencyManager->RemoveListener(this);
        // The executive's callback is cleared only while it is still this scheduler.
        if (m_executive && m_executive->GetCallback() == this)
            m_executive->SetCallback(nullptr);
    }
    m_core = core;
    m_serviceManager = core ? core->GetServiceManager() : nullptr;
    m_dependencyManager = core ? core->GetDependencyManager() : nullptr;
    m_executive = core ? core->GetExecutive() : nullptr;
    if (m_serviceManager)
        m_serviceManager->AddListener(this);
    if (m_dependencyManager)
        m_dependencyManager->AddListener(this);
    if (m_executive)
        m_executive->SetCallback(this);
    Rebuild();
}

void CServiceScheduler::OnServiceRegistered(CServiceManager*, CService*)
{
    Rebuild();
}

void CServiceScheduler::OnServiceUnregistered(CServiceManager*, CService* service)
{
    // The service is destroyed right after this notice: no stage may keep it, even mid-frame.
    for (const std::unique_ptr<ServiceStage>& stage : m_stages)
        std::replace(stage->services.begin(), stage->services.end(), service, static_cast<CService*>(nullptr));
    // Mid-frame this rebuild is only flagged, which is why the stages were cleared of the pointer
    // first.
    Rebuild();
}

void CServiceScheduler::OnDependencyAdded(CServiceDependencyManager*, Name, Name)
{
    Rebuild();
}

void CServiceScheduler::OnBeforeExecute(CServiceExecutive*, CService*)
{
}

void CServiceScheduler::OnAfterExecute(CServiceExecutive*, CService* service)
{
    // Joins test names, so executions are recorded by name.
    m_executed.insert(service->GetName());
}

void CServiceScheduler::OnExecuteStage(CServiceScheduleExecutive*, ServiceStage* stage)
{
    if (!m_core)
        return;
    for (size_t i = 0; i < stage->services.size(); ++i)
        if (CService* service = stage->services[i])
            m_core->ExecuteService(service);
}

void CServiceScheduler::RunFrame()
{
    m_executed.clear();
    m_scheduleExecutive.Load(m_stages.empty() ? nullptr : m_stages.front().get());
    m_running = true;
    // With root {A, B} and a join needing {A}, the first pass runs A and B, the release readies
    // the join's stage, and the next pass runs it.
    do
        m_scheduleExecutive.RunReady();
    while (m_scheduleExecutive.ReleaseJoins(m_executed));
    m_running = false;
    // Changes made during the frame are applied now, before the next frame.
    if (m_rebuildPending)
        Rebuild();
    OnFrameDone();
}

void CServiceScheduler::Rebuild()
{
    // The stages are being walked, so they are rebuilt after the frame instead.
    if (m_running)
    {
        m_rebuildPending = true;
        return;
    }
    m_rebuildPending = false;
    m_scheduleExecutive.Reset();
    m_stages.clear();
    m_joins.clear();
    if (!m_serviceManager)
        return;

    struct Dependent
    {
        CService* service;
        std::set<Name> remaining;
    };
    std::vector<CService*> independent;
    std::vector<Dependent> dependents;
    for (CService* service : m_serviceManager->GetServices())
    {
        std::set<Name> closure;
        // Without a dependency manager every service counts as independent.
        if (m_dependencyManager && !m_dependencyManager->Resolve(service->GetName(), closure))
            continue; // circular: never scheduled (logged by the resolution)
        if (closure.empty())
            independent.push_back(service);
        else
            dependents.push_back({service, std::move(closure)});
    }

    m_stages.push_back(std::make_unique<ServiceStage>());
    ServiceStage* root = m_stages.front().get();
    root->services = independent;

    struct Step
    {
        ServiceStage* stage;
        std::vector<CService*> carried;
    };
    std::vector<Step> steps;
    // Take A and B independent, C needing {A}, D needing {A, B} and E needing {B}. The first round
    // groups C and D on {A}: C's stage is made and D is carried with {B} left, under a join on {A}
    // behind the root. The second round groups D and E on {B}, and its join hangs behind C's stage
    // because that stage carried D.
    while (!dependents.empty())
    {
        // Group the first service with every later one sharing what is still common to the group.
        std::vector<size_t> group{0};
        std::set<Name> common = dependents[0].remaining;
        for (size_t i = 1; i < dependents.size(); ++i)
        {
            std::set<Name> shared;
            std::set_intersection(dependents[i].remaining.begin(), dependents[i].remaining.end(), common.begin(),
                                  common.end(), std::inserter(shared, shared.end()));
            // Common only narrows, staying non-empty, to what every member so far still needs.
            if (!shared.empty())
            {
                group.push_back(i);
                common = std::move(shared);
            }
        }

        m_stages.push_back(std::make_unique<ServiceStage>());
        ServiceStage* stage = m_stages.back().get();
        std::vector<CService*> carried;
        std::vector<bool> leaves(dependents.size(), false);
        for (size_t index : group)
        {
            Dependent& member = dependents[index];
            // Each round removes a non-empty common set from every member, so the loop ends.
            for (Name name : common)
                member.remaining.erase(name);
            // A member with nothing left runs in this stage; the rest are carried to later rounds.
            if (member.remaining.empty())
            {
                stage->services.push_back(member.service);
                leaves[index] = true;
            }
            else
                carried.push_back(member.service);
        }

        m_joins.push_back(std::make_unique<ServiceJoin>());
        ServiceJoin* join = m_joins.back().get();
        join->required = common;
        join->target = stage;

        // Hang the join behind the latest earlier stage that carried over one of this stage's services.
        ServiceStage* predecessor = root;
        // Hanging the join there makes it wait only after the names used up by earlier grouping
        // have run too: for D, A as well as B.
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        {
            const bool carriesOne = std::any_of(stage->services.begin(), stage->services.end(), [&](CService* s) {
                return std::find(step->carried.begin(), step->carried.end(), s) != step->carried.end();
            });
            if (carriesOne)
            {
                predecessor = step->stage;
                break;
            }
        }
        predecessor->successors.push_back(join);
        steps.push_back({stage, std::move(carried)});

        std::vector<Dependent> left;
        // Carried and ungrouped members go to the next round, keeping their order.
        for (size_t i = 0; i < dependents.size(); ++i)
            if (!leaves[i])
                left.push_back(std::move(dependents[i]));
        dependents = std::move(left);
    }
}
