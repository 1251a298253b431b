#pragma once

#include "tasks/CGameTask.h"

// A game task that learns whether it ended normally or was cut off: OnStart when entered, then at its exit
// OnComplete when it had finished or OnAbort when it was removed before.
class CSafetyTask : public CGameTask
{
  public:
    void OnEntry() override;
    void OnExit() override;

  protected:
    virtual void OnStart()
    {
    }
    virtual void OnComplete()
    {
    }
    virtual void OnAbort()
    {
    }

  private:
    bool m_entered = false;
};
