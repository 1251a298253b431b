/*
 * Keeps the global set of running tasks, each wrapped in a CTaskController it owns, and steps them
 * on every Update. Start builds the controller. RegisterController adds it to m_controllers and to
 * three lookups, by task, GUID and name; UnregisterController undoes this and destroys the
 * controller. While m_updating is non-zero, additions wait in m_pendingAdd and removals wait in
 * m_pendingRemoval, and ProcessPending carries out both once the manager is at rest, so
 * m_controllers never changes during a walk over it. Scene-object events queue the removal of
 * controllers bound to objects, and listeners hear of each registration and unregistration.
 */
#include "tasks/CGameTaskManager.h"

#include "core/Log.h"
#include "tasks/CGameTask.h"
#include "tasks/CTaskController.h"
#include "tasks/ITaskSceneLink.h"

#include <algorithm>

namespace
{
const char* const kChannel = "game.task.manager";

// Removes only the first entry mapped to the controller; this is enough because RegisterController
// adds at most one entry per controller to each index.
template <class Index> bool EraseValue(Index& index, const CTaskController* controller)
{
    for (auto it = index.begin(); it != index.end(); ++it)
        if (it->second == controller)
        {
            index.erase(it);
            return true;
        }
    return false;
}
} // namespace

// Visits the registered controllers first and then those still waiting to be added, so callers
// also reach controllers started during a tick.
template <class Fn> void CGameTaskManager::ForEachController(Fn&& fn)
{
    for (const ControllerPtr& controller : m_controllers)
        fn(controller.get());
    for (const ControllerPtr& controller : m_pendingAdd)
        fn(controller.get());
}

CGameTaskManager::~CGameTaskManager()
{
    // The scene link and the update manager are cut off first; resetting m_updating below sends
    // UnregisterAll down its immediate path, so every controller is stopped even when destruction
    // starts inside a tick.
    if (m_linked && s_sceneLink)
        s_sceneLink->Disconnect(this);
    m_linked = false;
    // The update unit is unregistered only when an update manager instance still exists.
    if (CUpdateManager* updates = CUpdateManager::InstancePointer())
        updates->UnregisterUpdateUnit(this);
    m_updating = 0;
    UnregisterAll();
    m_controllers.clear();
    m_taskIndex.clear();
    m_guidIndex.clear();
    m_nameIndex.clear();
}

void CGameTaskManager::Initialize()
{
    CUpdateManager::Instance()->RegisterUpdateUnit(this);
    // m_linked keeps a repeated Initialize from connecting the same manager to the link twice.
    if (s_sceneLink && !m_linked)
    {
        m_linked = true;
        s_sceneLink->Connect(this);
    }
}

void CGameTaskManager::DestroyInstance()
{
    // Every task is stopped while the instance can still be reached; only then is the singleton
    // destroyed.
    if (CGameTaskManager* manager = InstancePointer())
        manager->UnregisterAll();
    Singleton<CGameTaskManager, SingletonBehavior::DoNotSelfDestroy>::DestroyInstance();
}

bool CGameTaskManager::AddTask(CGameTask* task)
{
    return Start(task, nullptr, false);
}

bool CGameTaskManager::RegisterTask(CGameTask* task)
{
    // A registered task is marked as script-owned and is refused while m_registrationBlock is
    // non-zero, whereas AddTask ignores the block.
    return m_registrationBlock == 0 && Start(task, nullptr, true);
}

bool CGameTaskManager::RegisterTaskWithSceneObject(CGameTask* task, CSceneObject* object)
{
    return m_registrationBlock == 0 && Start(task, object, true);
}

bool CGameTaskManager::Start(CGameTask* task, CSceneObject* object, bool scriptOwned)
{
    // Refuses null, a task that is already registered and a task that is queued to start, so that
    // one task never gets two controllers.
    if (!task || m_taskIndex.count(task) != 0 || IsStarting(task))
        return false;
    ControllerPtr controller = std::make_unique<CTaskController>(object, nullptr);
    controller->SetScriptOwned(scriptOwned);
    // A task that another runner holds refuses the controller; the controller then holds nothing.
    if (!controller->SetTask(task))
        return false;
    // Inside a tick the controller waits in m_pendingAdd, where IsStarting and FindController can
    // still see it, but the indexes and FindTaskByName cannot.
    if (m_updating != 0)
        m_pendingAdd.push_back(std::move(controller));
    else
        RegisterController(std::move(controller));
    return true;
}

bool CGameTaskManager::IsStarting(const CGameTask* task) const
{
    return std::any_of(m_pendingAdd.begin(), m_pendingAdd.end(),
                       [task](const ControllerPtr& controller) { return controller->GetTask() == task; });
}

bool CGameTaskManager::UnregisterTask(CGameTask* task)
{
    if (!task)
        return false;
    // Only registered tasks are in the index: a task still waiting in m_pendingAdd gives false and
    // keeps running.
    auto it = m_taskIndex.find(task);
    if (it == m_taskIndex.end())
        return false;
    if (m_updating != 0)
        QueueRemoval(it->second);
    else
        UnregisterController(it->second);
    return true;
}

void CGameTaskManager::UnregisterScriptTasks()
{
    // Settling first turns every queued addition into a registered controller, so the walk below
    // sees it.
    ProcessPending();
    ++m_updating;
    // Script tasks still waiting to be registered are registered and stopped at once by the next rest.
    ForEachController([this](CTaskController* controller) {
        if (controller->IsScriptOwned())
            QueueRemoval(controller);
    });
    --m_updating;
    // Registers anything queued during the walk, then unregisters the queued controllers in
    // reverse order of queuing, because ProcessPending takes from the back.
    ProcessPending();
}

void CGameTaskManager::UnregisterAll()
{
    if (m_updating != 0)
    {
        // Inside a tick: everything stops when the manager is back at rest.
        ForEachController([this](CTaskController* controller) { QueueRemoval(controller); });
        return;
    }
    // Repeats until both queues are empty, because unregistering notifies listeners and destroys
    // tasks, and either may start or stop more tasks.
    do
    {
        ProcessPending();
        ++m_updating;
        for (const ControllerPtr& controller : m_controllers)
            QueueRemoval(controller.get());
        --m_updating;
        ProcessPending();
    } while (!m_pendingAdd.empty() || !m_pendingRemoval.empty());
}

CGameTask* CGameTaskManager::FindTaskByName(const StringEdict<0>& name) const
{
    if (name.Empty())
        return nullptr;
    // With duplicate names the index keeps the first controller registered under the name, so a
    // later task with the same name is not found by name.
    auto it = m_nameIndex.find(name);
    return it == m_nameIndex.end() ? nullptr : it->second->GetTask();
}

CGameTask* CGameTaskManager::FindTaskByGuid(const Guid& guid) const
{
    if (guid.is_nil())
        return nullptr;
    auto it = m_guidIndex.find(guid);
    return it == m_guidIndex.end() ? nullptr : it->second->GetTask();
}

void CGameTaskManager::Update(float dt)
{
    // The pair told at the start is the pair told at the end, also when the hooks change meanwhile.
    const TickHook before = s_beforeTick;
    const TickHook after = s_afterTick;
    if (before)
        before();
    // Settles the changes queued since the last tick before the walk starts.
    ProcessPending();
    ++m_updating;
    // Registrations and removals wait while updating, so the vector holds still during the walk.
    for (const ControllerPtr& controller : m_controllers)
    {
        controller->Step(dt);
        CGameTask* task = controller->GetTask();
        // A controller left without a task, or whose task has finished, is queued; ProcessPending
        // below unregisters it, and that destroys the controller.
        if (!task || task->IsFinished())
            QueueRemoval(controller.get());
    }
    --m_updating;
    ProcessPending();
    // The hook captured at the start runs, even if SetTickHooks was called during the tick.
    if (after)
        after();
}

void CGameTaskManager::OnObjectUnregistered(CSceneObject* object)
{
    if (!object)
        return;
    // Nothing stops here: removals wait for the next ProcessPending. A controller still waiting to
    // start is registered there before it is removed.
    ForEachController([this, object](CTaskController* controller) {
        if (controller->GetSceneObject() != object)
            return;
        // The object is detached before queuing, so listeners are later told of the unregistration
        // with a null object.
        controller->SetSceneObject(nullptr);
        QueueRemoval(controller);
    });
}

void CGameTaskManager::OnSceneContextReplaced()
{
    // Every controller bound to any object is detached and queued; those without an object keep
    // running.
    ForEachController([this](CTaskController* controller) {
        if (!controller->GetSceneObject())
            return;
        controller->SetSceneObject(nullptr);
        QueueRemoval(controller);
    });
}

void CGameTaskManager::SetSceneLink(ITaskSceneLink* link)
{
    // The old link is disconnected before the new one connects. With no instance only the static
    // is stored, and Initialize connects later.
    if (link == s_sceneLink)
        return;
    CGameTaskManager* manager = InstancePointer();
    if (manager && manager->m_linked && s_sceneLink)
        s_sceneLink->Disconnect(manager);
    s_sceneLink = link;
    if (manager)
    {
        manager->m_linked = link != nullptr;
        if (link)
            link->Connect(manager);
    }
}

void CGameTaskManager::SetTickHooks(TickHook before, TickHook after)
{
    // The hooks are static and shared by every tick; either may be null, and a null hook is then
    // skipped.
    s_beforeTick = before;
    s_afterTick = after;
}

ITaskSceneLink* CGameTaskManager::GetSceneLink()
{
    return s_sceneLink;
}

// Lists only registered controllers, not those waiting to start; the pointers are valid only until
// their controller is unregistered.
std::vector<CTaskController*> CGameTaskManager::GetControllers() const
{
    std::vector<CTaskController*> controllers;
    controllers.reserve(m_controllers.size());
    for (const ControllerPtr& controller : m_controllers)
        controllers.push_back(controller.get());
    return controllers;
}

CTaskController* CGameTaskManager::FindController(const CGameTask* task) const
{
    // The index never holds a null task, so a null argument can match only here and is excluded
    // from the pending search.
    auto it = m_taskIndex.find(task);
    if (it != m_taskIndex.end())
        return it->second;
    for (const ControllerPtr& controller : m_pendingAdd)
        if (task && controller->GetTask() == task)
            return controller.get();
    return nullptr;
}

void CGameTaskManager::RegisterController(ControllerPtr owned)
{
    CTaskController* controller = owned.get();
    m_controllers.push_back(std::move(owned));
    CGameTask* task = controller->GetTask();
    if (task)
    {
        // The task index is overwritten, but the GUID and name indexes keep the first controller;
        // a duplicate is logged and left out, so lookups by that key return the earlier task.
        m_taskIndex[task] = controller;
        const Guid& guid = task->GetGUID();
        if (guid.is_nil())
            LogPrint(LOG_DEBUG, kChannel, "Registered task with null GUID");
        else if (!m_guidIndex.emplace(guid, controller).second)
            LogPrint(LOG_DEBUG, kChannel, "Registered task with duplicate GUID");
        const StringEdict<0>& name = task->GetName();
        if (!name.Empty() && !m_nameIndex.emplace(name, controller).second)
            LogPrint(LOG_DEBUG, kChannel, "Registered task with duplicate name");
    }
    CSceneObject* object = controller->GetSceneObject();
    // Listeners are told of every registration, including a controller without a task, in which
    // case a null task is reported.
    NotifyListeners([task, object](CGameTaskManagerListener* listener) { listener->OnTaskRegistered(task, object); });
}

void CGameTaskManager::UnregisterController(CTaskController* controller)
{
    auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                           [controller](const ControllerPtr& held) { return held.get() == controller; });
    if (it == m_controllers.end())
    {
        LogPrint(LOG_ERROR, kChannel, "Failed to unregister task controller (not found)");
        return;
    }
    // A controller may have lost its task; in that case only the vector entry is removed and
    // listeners get a null task.
    CGameTask* task = controller->GetTask();
    if (task)
    {
        m_taskIndex.erase(task);
        // The entries this controller made are found by value: the task may have been renamed or given another
        // GUID since, and an entry left behind would outlive the task.
        if (!EraseValue(m_guidIndex, controller))
        {
            if (task->GetGUID().is_nil())
                LogPrint(LOG_DEBUG, kChannel, "Unregistered task with null GUID");
            else
                LogPrint(LOG_DEBUG, kChannel, "Unregistered task with duplicate GUID");
        }
        if (!EraseValue(m_nameIndex, controller) && !task->GetName().Empty())
            LogPrint(LOG_DEBUG, kChannel, "Unregistered task with duplicate name");
    }
    // The controller is moved out before the erase, so it stays alive through the listener
    // notification below.
    ControllerPtr owned = std::move(*it);
    m_controllers.erase(it);
    // Stopped outside a tick while queued (its object left first, say): the queue must not keep its address for
    // the next rest, when a new controller may live there.
    m_pendingRemoval.erase(std::remove(m_pendingRemoval.begin(), m_pendingRemoval.end(), controller),
                           m_pendingRemoval.end());
    CSceneObject* object = controller->GetSceneObject();
    NotifyListeners([task, object](CGameTaskManagerListener* listener) { listener->OnTaskUnregistered(task, object); });
    // The controller's destruction exits, dismisses and destroys the task.
    owned.reset();
}

void CGameTaskManager::ProcessPending()
{
    if (m_updating != 0)
        return;
    // Raising m_updating for its own work makes any start or stop triggered by registration,
    // listeners or task destruction go into the queues. The loops below then take those entries
    // too, instead of re-entering. Additions run before removals, so a controller queued both ways
    // is registered and then removed.
    m_updating = 1;
    while (!m_pendingAdd.empty())
    {
        ControllerPtr controller = std::move(m_pendingAdd.front());
        m_pendingAdd.pop_front();
        RegisterController(std::move(controller));
    }
    while (!m_pendingRemoval.empty())
    {
        // Removals are taken from the back, so the last controller queued is unregistered first.
        CTaskController* controller = m_pendingRemoval.back();
        m_pendingRemoval.pop_back();
        UnregisterController(controller);
    }
    --m_updating;
}

void CGameTaskManager::QueueRemoval(CTaskController* controller)
{
    // Each controller appears in the queue at most once, so stopping it from several places asks
    // for only one unregistration.
    if (std::find(m_pendingRemoval.begin(), m_pendingRemoval.end(), controller) == m_pendingRemoval.end())
        m_pendingRemoval.push_back(controller);
}
