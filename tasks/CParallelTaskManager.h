#pragma once

#include "tasks/CAbstractTaskManager.h"

#include <cstdint>

// Runs its children side by side and finishes when all of them have finished, or in modeAny as soon as one
// has (the others are then cleared). A task is held at most once.
class CParallelTaskManager : public CAbstractTaskManager
{
  public:
    enum Mode : int32_t
    {
        modeNormal = 0,
        modeAny = 1
    };

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// Refuses a task already present with "Attempt to add existing task", besides what every manager refuses.
    bool AddTask(CGameTask* task) override;

    int32_t GetMode() const
    {
        return m_mode;
    }
    /// Any value other than modeAny runs as modeNormal.
    void SetMode(int32_t mode)
    {
        m_mode = mode;
    }

  protected:
    void ProcessTasks(float dt) override;

  private:
    int32_t m_mode = modeNormal;
};
