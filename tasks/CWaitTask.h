#pragma once

#include "tasks/CCustomTask.h"

// Waits a fixed time (seconds) from its entry; it finishes after the update at which the time has run out.
class CWaitTask : public CCustomTask
{
  public:
    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// "name" (a name) and "wait" (a float).
    void SetParams(const CParams& params) override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;

    float GetWait() const
    {
        return m_wait;
    }
    void SetWait(float wait)
    {
        m_wait = wait;
    }
    float GetRemaining() const
    {
        return m_remaining;
    }

  private:
    float m_wait = 1.0f;
    float m_remaining = 0.0f;
};
