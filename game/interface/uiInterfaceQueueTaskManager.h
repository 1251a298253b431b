#pragma once

#include "game/interface/uiInterfaceTask.h"
#include "tasks/CAdvancedQueueTaskManager.h"

// A queue of tasks animating one panel's transition: while it runs the panel may be locked, and it sets the panel's
// state at its start and its end. Its type name stays the queue's own.
class uiInterfaceQueueTaskManager : public CAdvancedQueueTaskManager, public uiInterfaceTask
{
  public:
    void OnEntry() override;
    void OnExit() override;
};

/// A new queue for the panel with the parameters copied in and the panel's callback set; null for a null panel or
/// one without a task callback. The caller adds the children and hands it to CGameTaskManager::AddTask.
uiInterfaceQueueTaskManager* CreateInterfaceQueueTaskManager(uiInterface* panel, const uiInterfaceTaskParams& params);
