#pragma once

#include "tasks/CAdvancedTaskManager.h"

// An advanced manager that runs its children one after another (never in parallel from construction on).
class CAdvancedQueueTaskManager : public CAdvancedTaskManager
{
  public:
    CAdvancedQueueTaskManager();

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;
};
