#pragma once

#include "core/CSystemEventListener.h"
#include "core/CSystemEventPredicate.h"
#include "tasks/CGameTask.h"

// Waits for a key or mouse button event (press or release, any key or button) dispatched after its entry.
// It listens with order 0 from entry to exit and never marks an event handled.
class CWaitInputTask : public CGameTask, public CSystemEventListener
{
  public:
    CWaitInputTask();

    static const StringEdict<0>& TypeName();
    const StringEdict<0>& GetType() const override;

    void OnEntry() override;
    void Update(float dt) override;
    bool IsFinished() const override;
    void OnExit() override;
    void OnSystemEvent(SystemEvent& event) override;

    /// Any of: a mouse-button event, a key event.
    static SystemEventPredicatePtr MakeInputPredicate();

  private:
    SystemEventPredicatePtr m_predicate;
    bool m_done = false;
};
