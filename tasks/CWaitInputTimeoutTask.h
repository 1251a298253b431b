#pragma once

#include "core/CSystemEventListener.h"
#include "core/CSystemEventPredicate.h"
#include "tasks/CCustomTask.h"

// Waits for a key or mouse button event, as CWaitInputTask, or for a time-out (seconds): the time-out ends the
// task one update after the remaining time has run out (a time-out of 0 or less at its first update).
class CWaitInputTimeoutTask : public CCustomTask, public CSystemEventListener
{
  public:
    CWaitInputTimeoutTask();

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    /// "name" (a name) and "timeout" (a float).
    void SetParams(const CParams& params) override;
    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;
    void OnSystemEvent(SystemEvent& event) override;

    float GetTimeout() const
    {
        return m_timeout;
    }
    void SetTimeout(float timeout)
    {
        m_timeout = timeout;
    }

  private:
    SystemEventPredicatePtr m_predicate;
    bool m_done = false;
    float m_timeout = 1.0f;
    float m_remaining = 0.0f;
};
