#pragma once

#include "tasks/CAbstractTaskManager.h"

#include <vector>

// Runs its children one after another: only the front child runs, and the next one starts at the next tick.
// A task may be queued twice; it runs twice and is destroyed after its last run.
class CQueueTaskManager : public CAbstractTaskManager
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// Puts the task before the other waiting children; the urgent task added last runs first. While the queue
    /// updates the running child is not interrupted: urgent tasks follow it. Refuses as AddTask does.
    virtual bool AddUrgentTask(CGameTask* task);

  protected:
    void ProcessTasks(float dt) override;
    bool IsListed(const CGameTask* task) const override;

  private:
    std::vector<CGameTask*> m_urgent; // added while updating, placed at the end of the front child's tick
};
