/*
 * Holds one interface task's parameters and callback. On entry it fetches four controllers by key,
 * then locks the state controller and sets its state; on exit it sets the exit state, unlocks and
 * drops them. Exit acts only on controllers that entry fetched.
 */
#include "game/interface/uiInterfaceTask.h"

#include "game/interface/uiInterfaceTaskCallback.h"

void uiInterfaceTask::SetTaskCallback(uiInterfaceTaskCallback* callback)
{
    // The same callback keeps the fetched controllers; a new one clears them.
    if (callback == m_callback)
        return;
    m_callback = callback;
    ClearControllers();
}

void uiInterfaceTask::SetParams(int32_t controllerKey, bool lockInterface, int32_t entryState, int32_t exitState)
{
    m_controllerKey = controllerKey;
    m_lockInterface = lockInterface;
    m_entryState = entryState;
    m_exitState = exitState;
}

void uiInterfaceTask::ClearControllers()
{
    m_stateController = nullptr;
    m_secondController = nullptr;
    m_transformController = nullptr;
    m_fourthController = nullptr;
}

void uiInterfaceTask::EnterInterfaceTask()
{
    // Controllers are fetched again on each entry, never reused from an earlier run.
    ClearControllers();
    if (m_callback)
    {
        m_stateController = m_callback->GetStateController(m_controllerKey);
        m_secondController = m_callback->GetSecondController(m_controllerKey);
        m_transformController = m_callback->GetTransformController(m_controllerKey);
        m_fourthController = m_callback->GetFourthController(m_controllerKey);
    }
    // Without a state controller there is no lock and no state change, and exit does nothing
    // either.
    if (!m_stateController)
        return;
    if (m_lockInterface)
        m_stateController->SetLocked(true);
    // 0 is Detached, which this code treats as "leave the state alone".
    if (m_entryState != 0)
        m_stateController->SetState(static_cast<uiInterfaceState>(m_entryState));
}

void uiInterfaceTask::ExitInterfaceTask()
{
    if (m_stateController)
    {
        if (m_exitState != 0)
            m_stateController->SetState(static_cast<uiInterfaceState>(m_exitState));
        // Unlocks only when this task did the locking.
        if (m_lockInterface)
            m_stateController->SetLocked(false);
    }
    ClearControllers();
}
