/*
 * Ties a task queue to one panel: entering the queue runs the interface task's entry and leaving
 * runs its exit. The factory refuses panels without a task callback.
 */
#include "game/interface/uiInterfaceQueueTaskManager.h"

void uiInterfaceQueueTaskManager::OnEntry()
{
    EnterInterfaceTask();
}

void uiInterfaceQueueTaskManager::OnExit()
{
    ExitInterfaceTask();
}

uiInterfaceQueueTaskManager* CreateInterfaceQueueTaskManager(uiInterface* panel, const uiInterfaceTaskParams& params)
{
    uiInterfaceTaskCallback* callback = panel ? panel->GetTaskCallback() : nullptr;
    if (!callback)
        return nullptr;
    auto* task = new uiInterfaceQueueTaskManager();
    task->SetParams(params.controllerKey, params.lockInterface, params.entryState, params.exitState);
    task->SetTaskCallback(callback);
    return task;
}
