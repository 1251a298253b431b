#pragma once

#include "core/CUpdateManager.h"
#include "core/Guid.h"
#include "core/ListenerContainer.h"
#include "core/Singleton.h"
#include "core/StringEdict.h"
#include "tasks/CGameTaskManagerListener.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// The registry of running top-level tasks. Each runs in a task controller of its own, once per game tick
// until it finishes; it is then stopped and destroyed. Tasks are indexed by themselves, by GUID and by name.
// Every change that reaches the manager while it ticks or works off its queues is queued and carried out
// when it is back at rest. Tasks bound to a scene object stop when the object leaves the scene.
// Main thread only.
class CGameTaskManager : public Singleton<CGameTaskManager, SingletonBehavior::DoNotSelfDestroy>,
                         public ListenerContainer<CGameTaskManagerListener>,
                         public CUpdateUnit
{
  public:
    /// Leaves the scene and the update manager, then stops every task (UnregisterAll).
    ~CGameTaskManager() override;
    /// Joins the update manager and, through the scene link when there is one, the scene.
    void Initialize() override;
    /// Stops every task while the manager is still the instance (tasks that reach the manager as they exit find
    /// this one, not a new one), then deletes it.
    static void DestroyInstance();

    /// Starts a top-level task from game code. False for null and for a task that is running or waiting to
    /// start here; a task another runner holds is refused by its Assign. The task's context is its controller
    /// as soon as this returns true, also while its registration waits for the end of a tick.
    bool AddTask(CGameTask* task);
    /// As AddTask for a task started from script; refused while registration is blocked.
    bool RegisterTask(CGameTask* task);
    /// As RegisterTask, bound to `object` (not owned; null: not bound).
    bool RegisterTaskWithSceneObject(CGameTask* task, CSceneObject* object);
    /// Stops a registered task (at the end of the tick while updating). False for null and for a task that is
    /// not registered, also one still waiting to be.
    bool UnregisterTask(CGameTask* task);
    /// Stops every task started from script, the most recently registered first.
    void UnregisterScriptTasks();
    /// Stops every task, also those that stopping tasks start, until none is left.
    void UnregisterAll();

    /// The task registered first under `name`; null for the empty name or none.
    CGameTask* FindTaskByName(const StringEdict<0>& name) const;
    /// The task registered first with `guid`; null for the all-zero GUID or none.
    CGameTask* FindTaskByGuid(const Guid& guid) const;

    /// While the count is not zero, registrations from script are refused.
    void RaiseRegistrationBlock()
    {
        ++m_registrationBlock;
    }
    /// Never below zero.
    void LowerRegistrationBlock()
    {
        if (m_registrationBlock > 0)
            --m_registrationBlock;
    }
    uint32_t GetRegistrationBlock() const
    {
        return m_registrationBlock;
    }

    /// One game tick: queued changes, every controller's step in registration order, finished tasks stopped.
    void Update(float dt) override;

    /// `object` left the scene-object registry: the tasks bound to it lose their object at once and stop at the
    /// manager's next rest (the start of the next tick at the latest).
    void OnObjectUnregistered(CSceneObject* object);
    /// The scene manager replaced its context: every task bound to an object of the old one stops as if its
    /// object had been unregistered.
    void OnSceneContextReplaced();

    /// The scene layer's link (not owned; null: none). Set while the manager exists, the old link is
    /// disconnected and the new one connected.
    static void SetSceneLink(ITaskSceneLink* link);
    static ITaskSceneLink* GetSceneLink();

    /// Told around every tick (process-wide; null: none): `before` ahead of the first step, `after` once the manager
    /// is back at rest. The script bindings hold a reset of the script state back over a tick with them, so that
    /// script tasks are stopped in the state they ran in.
    using TickHook = void (*)();
    static void SetTickHooks(TickHook before, TickHook after);

    /// The registered controllers in registration order (owned by the manager).
    std::vector<CTaskController*> GetControllers() const;
    /// The controller running `task`, registered or waiting to be; null for none.
    CTaskController* FindController(const CGameTask* task) const;
    /// How many controllers wait to be stopped at the manager's next rest.
    size_t GetQueuedRemovalCount() const
    {
        return m_pendingRemoval.size();
    }

  private:
    friend class Singleton<CGameTaskManager, SingletonBehavior::DoNotSelfDestroy>;
    CGameTaskManager() = default;

    using ControllerPtr = std::unique_ptr<CTaskController>;

    bool Start(CGameTask* task, CSceneObject* object, bool scriptOwned);
    bool IsStarting(const CGameTask* task) const;
    void RegisterController(ControllerPtr controller);
    void UnregisterController(CTaskController* controller);
    void ProcessPending();
    void QueueRemoval(CTaskController* controller);
    /// Calls fn on every registered controller and then every one waiting to be registered.
    template <class Fn> void ForEachController(Fn&& fn);

    std::vector<ControllerPtr> m_controllers;
    std::map<const CGameTask*, CTaskController*> m_taskIndex;
    std::map<Guid, CTaskController*> m_guidIndex;
    std::map<StringEdict<0>, CTaskController*> m_nameIndex;
    std::deque<ControllerPtr> m_pendingAdd;
    std::vector<CTaskController*> m_pendingRemoval; // taken newest first; each controller once
    uint32_t m_updating = 0;
    uint32_t m_registrationBlock = 0;
    bool m_linked = false;

    static inline ITaskSceneLink* s_sceneLink = nullptr;
    static inline TickHook s_beforeTick = nullptr;
    static inline TickHook s_afterTick = nullptr;
};
