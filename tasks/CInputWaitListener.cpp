/*
 * Listens for key and mouse-button events between BeginListening and EndListening, and sets m_done
 * once a matching event arrives, for the waiting tasks to poll.
 */
#include "tasks/CInputWaitListener.h"

CInputWaitListener::CInputWaitListener() : CSystemEventListener(false, 0), m_predicate(MakeInputPredicate())
{
}

void CInputWaitListener::OnSystemEvent(SystemEvent& event)
{
    if (m_predicate->Match(event))
        m_done = true;
}

SystemEventPredicatePtr CInputWaitListener::MakeInputPredicate()
{
    auto predicate = new CSystemEventCompositePredicate(CSystemEventCompositePredicate::Any);
    predicate->Add(new CSystemEventTypePredicate(SystemEventType::MouseButton));
    predicate->Add(new CSystemEventTypePredicate(SystemEventType::Key));
    return predicate;
}

void CInputWaitListener::BeginListening()
{
    // Cleared before registering, so input from an earlier wait cannot finish this one.
    m_done = false;
    Register();
}

void CInputWaitListener::EndListening()
{
    // Checking first lets EndListening run even when listening never began.
    if (IsRegistered())
        Unregister();
}
