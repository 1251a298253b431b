#pragma once

#include "core/CSystemEventListener.h"
#include "core/CSystemEventPredicate.h"

// The ear of the input wait tasks: from Begin to End it listens (order 0) for a key or mouse-button event,
// press or release, any key or button, and remembers that one came. It never marks an event handled.
// Destroying it also stops the listening.
class CInputWaitListener : public CSystemEventListener
{
  public:
    CInputWaitListener();

    void OnSystemEvent(SystemEvent& event) override;

    /// Any of: a mouse-button event, a key event.
    static SystemEventPredicatePtr MakeInputPredicate();

  protected:
    /// Forgets earlier input and starts listening.
    void BeginListening();
    void EndListening();

    bool m_done = false;

  private:
    SystemEventPredicatePtr m_predicate;
};
