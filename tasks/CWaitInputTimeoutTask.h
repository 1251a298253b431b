#pragma once

#include "tasks/CCustomTask.h"
#include "tasks/CInputWaitListener.h"

// Waits for a key or mouse button event, as CWaitInputTask, or for a time-out (seconds): the time-out ends the
// task one update after the remaining time has run out (a time-out of 0 or less at its first update).
class CWaitInputTimeoutTask : public CCustomTask, public CInputWaitListener
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// "name" (a name) and "timeout" (a float).
    void SetParams(const CParams& params) override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;

    float GetTimeout() const
    {
        return m_timeout;
    }
    void SetTimeout(float timeout)
    {
        m_timeout = timeout;
    }

  private:
    float m_timeout = 1.0f;
    float m_remaining = 0.0f;
};
