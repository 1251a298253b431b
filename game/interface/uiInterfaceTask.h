#pragma once

#include "core/Transform.h"
#include "game/interface/uiInterface.h"

#include <cstdint>

class uiInterfaceTaskCallback;
class uiInterfaceAbstractController;
class uiInterfaceStateController;
class uiInterfaceTransformController;

/// What a panel keeps to make a queue of interface tasks: the controller key, whether the panel is locked while the
/// queue runs, and the states set at its start and end (0 leaves the state alone).
struct uiInterfaceTaskParams
{
    int32_t controllerKey = 0;
    bool lockInterface = false;
    int32_t entryState = 0;
    int32_t exitState = 0;
};

/// The same for a transform task, with the transforms it moves between and its duration in seconds.
struct uiInterfaceTransformTaskParams
{
    int32_t controllerKey = 0;
    bool lockInterface = false;
    int32_t entryState = 0;
    int32_t exitState = 0;
    EX::Transform start;
    EX::Transform end;
    float duration = 1.0f;
};

// What the interface tasks share: the panel's callback and the controllers taken from it while the task runs. On
// entry the panel is locked (when asked) and given the entry state; on exit it gets the exit state and is unlocked.
class uiInterfaceTask
{
  public:
    virtual ~uiInterfaceTask() = default;
    /// Stores a different callback (not owned: the panel owns it) and forgets the controllers taken from the old.
    virtual void SetTaskCallback(uiInterfaceTaskCallback* callback);
    uiInterfaceTaskCallback* GetTaskCallback() const
    {
        return m_callback;
    }

    void SetParams(int32_t controllerKey, bool lockInterface, int32_t entryState, int32_t exitState);
    bool GetLockInterface() const
    {
        return m_lockInterface;
    }
    int32_t GetEntryState() const
    {
        return m_entryState;
    }
    int32_t GetExitState() const
    {
        return m_exitState;
    }

  protected:
    /// Takes the controllers anew; locks and sets the entry state through the state controller, when there is one.
    void EnterInterfaceTask();
    /// Sets the exit state and unlocks through the state controller, when there is one; forgets the controllers.
    void ExitInterfaceTask();

    uiInterfaceTransformController* GetTransformController() const
    {
        return m_transformController;
    }

  private:
    void ClearControllers();

    uiInterfaceTaskCallback* m_callback = nullptr; // not owned
    uiInterfaceStateController* m_stateController = nullptr;
    uiInterfaceAbstractController* m_secondController = nullptr;
    uiInterfaceTransformController* m_transformController = nullptr;
    uiInterfaceAbstractController* m_fourthController = nullptr;
    bool m_lockInterface = false;
    int32_t m_controllerKey = 0;
    int32_t m_entryState = 0;
    int32_t m_exitState = 0;
};
