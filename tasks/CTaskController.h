#pragma once

#include "tasks/CTaskCallback.h"
#include "tasks/IGameTaskHost.h"

// Runs one task at top level: hosts it, is its context (with a parameter set and the scene object the task
// belongs to), enters it at its first step and updates it at every step. Its user asks the task's IsFinished
// after each step. The controller owns the task it holds; it is never hosted itself.
class CTaskController : public CTaskCallback, public IGameTaskHost
{
  public:
    CTaskController() = default;
    /// Stores the object (not owned), then SetTask(task).
    CTaskController(CSceneObject* object, CGameTask* task);
    CTaskController(const CTaskController&) = delete;
    CTaskController& operator=(const CTaskController&) = delete;
    /// Drops the task as SetTask(null) does.
    ~CTaskController() override;

    /// Drops the task held (OnExit, context cleared, dismissed, destroyed), then holds `task` when its Assign
    /// accepts this controller: the task gets this controller as context and is entered at the next step.
    /// A task that refuses is not held (nor destroyed). True when the controller now holds `task`.
    bool SetTask(CGameTask* task);
    /// The first step enters the task and updates it; later steps update it. No task: nothing.
    void Step(float dt);

    CSceneObject* GetSceneObject() const override
    {
        return m_sceneObject;
    }
    void SetSceneObject(CSceneObject* object)
    {
        m_sceneObject = object;
    }
    CGameTask* GetTask() const override
    {
        return m_task;
    }
    bool IsScriptOwned() const
    {
        return m_scriptOwned;
    }
    void SetScriptOwned(bool scriptOwned)
    {
        m_scriptOwned = scriptOwned;
    }

    /// A controller is never hosted: false.
    bool Assign(IGameTaskHost* host) override;
    /// A controller is never hosted: false.
    bool Dismiss(IGameTaskHost* host) override;

  private:
    enum class StepKind
    {
        Idle,
        Entry,
        Update
    };

    bool m_scriptOwned = false;
    CSceneObject* m_sceneObject = nullptr; // not owned
    CGameTask* m_task = nullptr;           // owned
    StepKind m_step = StepKind::Idle;
    bool m_dropping = false; // while the old task is being dropped
};
